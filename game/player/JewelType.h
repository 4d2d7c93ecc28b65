#pragma once
// The colour of a jewel object, read by whatever collects it.

#include "engine/scene/Component.h"

namespace game {

enum class JewelleryColor { Red = 0, Blue = 1, Green = 2 };

class JewelType : public engine::Component {
public:
    JewelleryColor color = JewelleryColor::Red;
};

}  // namespace game
