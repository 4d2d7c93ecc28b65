/*
 * Stores a pointer to its own transform on creation, so readers see the object's current position,
 * not a copy.
 */
#include "game/player/PlayerSetup.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(PlayerSetup, engine::Component) {
    t.Field("dontUsePlayerPosition", &PlayerSetup::dontUsePlayerPosition);
    t.Field("characterSpeed", &PlayerSetup::characterSpeed);
}

void PlayerSetup::Created() {
    playerPosition = &transform();
}

}  // namespace game
