/*
 * Registers the component's one flag, isActive, with the reflection layer.
 */
#include "game/scripting/IsActive.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(IsActive, engine::Component) {
    t.Field("isActive", &IsActive::isActive);
}

}  // namespace game
