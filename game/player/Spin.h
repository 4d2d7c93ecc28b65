#pragma once
// Turns its object at a steady rate about each of its own axes (degrees per second).

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class Spin : public engine::Component {
public:
    engine::Vec3 speed{0, 0, 0};

    void Frame() override;
};

}  // namespace game
