/*
 * Registers a stage's settings as a plain record rather than a component, so stages can be nested
 * in the level's own stage list.
 */
#include "game/level/StageZuvo.h"

#include "engine/reflect/Reflect.h"

namespace game {

// eventingScript and eventingFired are not registered, so reflection does not see the stage-end
// script or its fired state.
ZUVO_RECORD(StageZuvo) {
    t.Field("musicType", &StageZuvo::musicType);
    t.Field("nextStageTrigger", &StageZuvo::nextStageTrigger);
    t.Field("cameraSetup", &StageZuvo::cameraSetup);
    t.Field("playerPosition", &StageZuvo::playerPosition);
    t.Field("dontUsePlayerPosition", &StageZuvo::dontUsePlayerPosition);
    t.Field("characterSpeed", &StageZuvo::characterSpeed);
    t.Field("stageObjects", &StageZuvo::stageObjects);
    t.Field("countDownTimer", &StageZuvo::countDownTimer);
    t.Field("successFillRate", &StageZuvo::successFillRate);
    t.Field("gemCount", &StageZuvo::gemCount);
    t.Field("staticZombies", &StageZuvo::staticZombies);
}

}  // namespace game
