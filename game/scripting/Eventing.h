#pragma once
// What should happen at one moment of a stage, as data: objects to show and hide, animator
// triggers and speeds, player commands, camera and slow-motion changes, slides, bridges, the
// X1X2 finish and the end of the stage. EventingScript performs it.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

struct PlayAnimator {
    engine::Ref<engine::Animator> animator;
    std::string animTrigger;
};

struct SetAnimatorSpeed {
    engine::Ref<engine::Animator> animator;
    float speed = 1;
};

struct Eventing {
    std::vector<engine::Ref<engine::GameObject>> activateObjects;
    std::vector<engine::Ref<engine::GameObject>> deactivateObjects;
    std::vector<PlayAnimator> playAnimators;
    std::vector<SetAnimatorSpeed> setAnimatorSpeeds;
    bool endStage = false;
    bool stopPlayer = false;
    bool fallPlayer = false;
    bool jumpPlayer = false;
    // Declared for content; they do nothing.
    bool shockPlayer = false;
    bool crouchPlayer = false;
    bool standPlayer = false;
    bool dontShoot = false;
    bool canShoot = false;
    bool enterFPSMode = false;
    bool exitFPSMode = false;
    float slowMotionEffect = 0;  // seconds; 0 = none
    bool endSlowMotionEffect = false;
    bool thereInNoiseFalse = false;
    bool startx1x2Game = false;
    bool releaseX1X2Arrow = false;
    bool goToPainting = false;   // no action
    bool makeFormation = false;  // no action
    bool startSliding = false;
    bool startSlidingFinish = false;
    bool endSliding = false;
    engine::Ref<engine::GameObject> playerGrabPosition;  // no action
    engine::Ref<engine::GameObject> sliderManager;
    bool endSlidingFinish = false;
    engine::Ref<engine::GameObject> sliderManagerFinish;
    bool changeFogOffset = false;  // no action
    float fogOffset = 0;
    engine::Ref<engine::GameObject> fogFollowScript;
    bool startWalkingOnBridge = false;
    bool stopWalkingOnBridge = false;
    bool changeSplineSpeed = false;
    float splineSpeed = 0;
    bool changeSplineFollow = false;
    float followDistance = 0;
};

}  // namespace game
