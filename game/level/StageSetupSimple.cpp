/*
 * Registers the stage marker's fields by name, so reflection can reach both of them.
 */
#include "game/level/StageSetupSimple.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(StageSetupSimple, engine::Component) {
    t.Field("musicType", &StageSetupSimple::musicType);
    t.Field("stageObjects", &StageSetupSimple::stageObjects);
}

}  // namespace game
