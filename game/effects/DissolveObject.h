#pragma once
// Sweeps a dissolve line up and down its mesh: everything above the line is cut away, the line
// travelling over the object's height and back every eight seconds.

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
struct Material;
}

namespace game {

class DissolveObject : public engine::Component {
public:
    static constexpr float kSweepRate = 0.25f;  // half turns of the sine per second

    float noiseStrength = 0.25f;
    float objectHeight = 1;
    std::shared_ptr<engine::Material> material;

    void Created() override;
    void Frame() override;
    // The cut height at a game time, for an object standing at y.
    static float CutHeight(float y, double gameTime, float objectHeight);
};

}  // namespace game
