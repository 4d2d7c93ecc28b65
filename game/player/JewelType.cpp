/*
 * Registers the jewel colours by name and the component that carries one.
 */
#include "game/player/JewelType.h"

#include "engine/reflect/Reflect.h"

namespace game {

// The names follow the enum's values: Red 0, Blue 1, Green 2. CostumeKeeper::ChangeColor numbers
// green 1 and blue 2, so a cast of this enum does not fit its ids.
ZUVO_ENUM(JewelleryColor, "Red", "Blue", "Green");

ZUVO_COMPONENT(JewelType, engine::Component) {
    t.Field("color", &JewelType::color);
}

}  // namespace game
