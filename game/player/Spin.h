#pragma once
// Turns its object at a steady rate about each of its own axes (degrees per second). The
// world's SpinTurner turns it once a frame, from its first frame on, while it is active and
// enabled.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class SpinTurner;

class Spin : public engine::Component {
public:
    engine::Vec3 speed{0, 0, 0};

    // One frame's turn of dt seconds.
    void Turn(float dt);

    void Started() override;
    void Enabled() override;
    void Disabled() override;

private:
    // The turn of one frame, kept while the rate and the frame time stay the same.
    engine::Quat step_{1, 0, 0, 0};
    engine::Vec3 stepSpeed_{0};
    float stepDeltaTime_ = -1;
    engine::Transform* transform_ = nullptr;
    SpinTurner* turner_ = nullptr;  // the world's, found when it starts; it outlives the spin
};

}  // namespace game
