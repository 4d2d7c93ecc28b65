#pragma once
// Carries its object at a steady velocity along its own axes (units per second), every frame
// while it is active and enabled: a thrown spear, a drifting prop.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class ConstantMover : public engine::Component {
public:
    engine::Vec3 speed{0, 0, 0};

    void Frame() override;
};

}  // namespace game
