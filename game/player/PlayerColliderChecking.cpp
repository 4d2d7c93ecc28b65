/*
 * Plays the collect-gold effect of the world's GameManager at a given position, looking the
 * manager up at start.
 */
#include "game/player/PlayerColliderChecking.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(PlayerColliderChecking, engine::Component) {
    t.Field("_gameManager", &PlayerColliderChecking::_gameManager);
    t.Method("GoldPuffHere", &PlayerColliderChecking::GoldPuffHere);
}

void PlayerColliderChecking::Started() {
    _gameManager = world().FindFirst<GameManager>();
}

void PlayerColliderChecking::GoldPuff(engine::Vec3 position) {
    // The reference is empty if no manager was found at start; the search is repeated, and without
    // a manager the puff is skipped.
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    if (GameManager* gm = _gameManager.Get()) gm->_collectGoldFX.Play(position);
}

}  // namespace game

namespace game {

void PlayerColliderChecking::GoldPuffHere() {
    GoldPuff(transform().Position());
}

}  // namespace game
