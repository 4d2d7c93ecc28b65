/*
 * Looks up the level's GameManager when created, and accepts hit positions without acting on them.
 */
#include "game/player/CoinHit.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(CoinHit, engine::Component) {
    t.Field("_gameManager", &CoinHit::_gameManager);
}

void CoinHit::Created() {
    _gameManager = world().FindFirst<GameManager>();
}

void CoinHit::CoinHitParticle(engine::Vec3) {}

}  // namespace game
