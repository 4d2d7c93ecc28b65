#pragma once
// One stage of the loaded level, built at start-up from its stage root.

#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/camera/CamSetup.h"
#include "game/zombies/StaticZombie.h"

#include <vector>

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
    // The stage's zombies, gathered from its StaticZombieSetup objects in scene order.
    std::vector<StaticZombie> staticZombies;
    // Set once they are placed: a stage set up again keeps its zombies where they are.
    bool zombiesPlaced = false;
};

}  // namespace game
