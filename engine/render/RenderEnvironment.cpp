/*
 * Copies the component's whole settings record over the world's, so later edits to the component
 * show only after another Apply.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(RenderEnvironment, Component) {
    t.Field("settings", &RenderEnvironment::settings);
    t.Method("Apply", &RenderEnvironment::Apply);
}

void RenderEnvironment::Apply() {
    RenderSettingsOf(world()) = settings;
}

}  // namespace engine
