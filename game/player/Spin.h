#pragma once
// Turns its object at a steady rate about each of its own axes (degrees per second).

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class Spin : public engine::Component {
public:
    engine::Vec3 speed{0, 0, 0};

    void Frame() override;

private:
    // The turn of one frame, kept while the rate and the frame time stay the same.
    engine::Quat step_{1, 0, 0, 0};
    engine::Vec3 stepSpeed_{0};
    float stepDeltaTime_ = -1;
};

}  // namespace game
