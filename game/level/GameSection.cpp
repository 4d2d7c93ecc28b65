/*
 * Registers GameSection's value names in enumerator order, starting with Running.
 */
#include "game/level/GameSection.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_ENUM(GameSection, "Running", "X1X2", "ArrowReleased");

}  // namespace game
