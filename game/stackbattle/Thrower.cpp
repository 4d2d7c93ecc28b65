/*
 * Looks up the GameManager in the world at start and keeps a reference to it.
 */
#include "game/stackbattle/Thrower.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(Thrower, engine::Component) {}

void Thrower::Started() {
    _gameManager = world().FindFirst<GameManager>();
}

}  // namespace game
