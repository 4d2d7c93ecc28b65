#pragma once
// Bobs an object about where it started: a sine along one direction plus a cosine along another,
// each with its own amplitude, speed and phase. Directions are in the object's own axes unless
// set to world space.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

enum class MoveSpace { Self, World };

class MoveSinCos : public engine::Component {
public:
    engine::Vec3 sinDirection{0, 1, 0};
    float sinAmplitude = 0, sinSpeed = 0, sinOffset = 0;
    engine::Vec3 cosDirection{1, 0, 0};
    float cosAmplitude = 0, cosSpeed = 0, cosOffset = 0;
    MoveSpace space = MoveSpace::Self;
    engine::Vec3 _initialPosition{0, 0, 0};

    void Started() override;
    void Frame() override;
    // The offset from the start at a game time.
    engine::Vec3 OffsetAt(double gameTime) const;
};

}  // namespace game
