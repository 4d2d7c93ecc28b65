/*
 * Registers the marker type with reflection; it has no fields.
 */
#include "game/player/CostumeHolder.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(CostumeHolder, engine::Component) {}

}  // namespace game
