/*
 * Receives animation events and passes the drop event on as a voice line. Setup fills the
 * references, and both event handlers call it while the game manager is unknown, so no separate
 * call has to come first.
 */
#include "game/audio/AnimationSoundEvents.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlayerVoice.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(AnimationSoundEvents, engine::Component) {
    t.Field("_gameManager", &AnimationSoundEvents::_gameManager);
    t.Field("_makeNoise", &AnimationSoundEvents::_makeNoise);
    t.Field("_zuvoPlayerController", &AnimationSoundEvents::_zuvoPlayerController);
    t.Method("Setup", &AnimationSoundEvents::Setup);
    t.Method("FootStep", &AnimationSoundEvents::FootStep);
    t.Method("Drop", &AnimationSoundEvents::Drop);
}

// The manager and the effect player are searched for in the whole world, the controller on this
// component's own object.
void AnimationSoundEvents::Setup() {
    _gameManager = world().FindFirst<GameManager>(true);
    _makeNoise = world().FindFirst<MakeNoiseZuvo>(true);
    _zuvoPlayerController = GetComponent<ZuvoPlayerController>();
}

// Footsteps make no sound; the event only makes sure the collaborators are known.
void AnimationSoundEvents::FootStep() {
    if (!_gameManager) Setup();
}

// The manager can still be null after Setup, and its voice may be unset; either way the event
// passes silently. Speech also ignores the request while another line is playing.
void AnimationSoundEvents::Drop() {
    if (!_gameManager) Setup();
    GameManager* manager = _gameManager.Get();
    if (manager && manager->_PlayerVoice) manager->_PlayerVoice->Speech(3);
}

}  // namespace game
