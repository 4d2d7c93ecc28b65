#pragma once
// One stage of the loaded level, built at start-up from its stage root.

#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/camera/CamSetup.h"

namespace game {

class EventingScript;

struct StageZuvo {
    int musicType = 0;
    engine::Ref<engine::GameObject> nextStageTrigger;
    CamSetup cameraSetup;
    engine::Vec3 playerPosition{0, 0, 0};
    bool dontUsePlayerPosition = false;
    float characterSpeed = 0;
    engine::Ref<engine::GameObject> stageObjects;
    float countDownTimer = 0;
    float successFillRate = 0;
    int gemCount = 0;
    // The stage root's own event script, run when the stage ends.
    engine::Ref<EventingScript> eventingScript;
    bool eventingFired = false;
};

}  // namespace game
