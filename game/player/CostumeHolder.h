#pragma once
// Marks the object that carries a character's outfits.

#include "engine/scene/Component.h"

namespace game {

class CostumeHolder : public engine::Component {};

}  // namespace game
