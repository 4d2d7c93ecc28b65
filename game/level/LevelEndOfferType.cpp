/*
 * Registers the offer type's names in enumerator order, Coin first.
 */
#include "game/level/LevelEndOfferType.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_ENUM(LevelEndOfferType, "Coin", "Gem", "Both");

}  // namespace game
