/*
 * Registers the trigger's framing with reflection under the name "camSetup".
 */
#include "game/camera/CamControlTrigger.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(CamControlTrigger, engine::Component) {
    t.Field("camSetup", &CamControlTrigger::camSetup);
}

}  // namespace game
