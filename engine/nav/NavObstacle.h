#pragma once
// A box that agents walk around. Its footprint on the ground is the box (center, size in the
// object's local space) placed by the object's position, yaw and scale; height is ignored.

#include "engine/math/Types.h"
#include "engine/nav/NavGrid.h"
#include "engine/scene/Component.h"

namespace engine {

class NavObstacle : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    NavFootprint Footprint() const;

    void Enabled() override;
    void Disabled() override;
};

}  // namespace engine
