/*
 * Registers GameStatus names in value order, Idle 0 through Shoot 5.
 */
#include "game/level/GameStatus.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_ENUM(GameStatus, "Idle", "Play", "Finish", "Win", "Fail", "Shoot");

}  // namespace game
