/*
 * Registers onFire for content to bind and Fire to be called by name.
 */
#include "game/ui/AnimationEventRelay.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(AnimationEventRelay, engine::Component) {
    t.Field("onFire", &AnimationEventRelay::onFire);
    t.Method("Fire", &AnimationEventRelay::Fire);
}

}  // namespace game
