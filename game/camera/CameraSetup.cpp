/*
 * Registers camSetup for reflection by name; it adds no behaviour.
 */
#include "game/camera/CameraSetup.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(CameraSetup, engine::Component) {
    t.Field("camSetup", &CameraSetup::camSetup);
}

}  // namespace game
