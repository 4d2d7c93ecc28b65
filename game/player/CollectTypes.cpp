/*
 * Registers both enums' names in value order; running is deliberately lower case, matching its
 * enumerator.
 */
#include "game/player/CollectTypes.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_ENUM(CollectType, "Automatic", "WithPlayer", "running");
ZUVO_ENUM(CollectibleType, "Dollar", "Gem", "Coin", "Key");

}  // namespace game
