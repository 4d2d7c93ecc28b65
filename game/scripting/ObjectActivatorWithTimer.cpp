/*
 * Freezes an animator at speed 0 on start, then counts frame time while the level is being played
 * and sets the speed to 1 once the delay is exceeded.
 */
#include "game/scripting/ObjectActivatorWithTimer.h"

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(ObjectActivatorWithTimer, engine::Component) {
    t.Field("activationSecond", &ObjectActivatorWithTimer::activationSecond);
    t.Field("activated", &ObjectActivatorWithTimer::activated);
    t.Field("timer", &ObjectActivatorWithTimer::timer);
}

void ObjectActivatorWithTimer::Started() {
    _gameManager = world().FindFirst<GameManager>();
    _ANIMATOR = GetComponent<engine::Animator>();
    if (engine::Animator* anim = _ANIMATOR.Get()) anim->speed = 0;
}

void ObjectActivatorWithTimer::Frame() {
    const GameManager* gm = _gameManager.Get();
    // Time is not counted before player input exists or after the level ends.
    if (!gm || gm->levelFinished || !gm->_playerInput || activated) return;
    timer += time().DeltaTime();
    // With activationSecond 3 and half-second frames, 3.0 still waits and 3.5 fires.
    if (timer <= static_cast<float>(activationSecond)) return;
    timer = 0;
    activated = true;
    if (engine::Animator* anim = _ANIMATOR.Get()) anim->speed = 1;
}

}  // namespace game
