/*
 * Registers the popup template and its place as fields that content can fill in.
 */
#include "game/ui/FloatingTextController.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(FloatingTextController, engine::Component) {
    t.Field("popupText", &FloatingTextController::popupText);
    t.Field("transformx", &FloatingTextController::transformx);
}

}  // namespace game
