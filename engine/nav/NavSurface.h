#pragma once
// The walkable ground of a level: a rectangle (center, size on x/z in the object's space) and
// the cell size paths are found on. Without one, paths may go anywhere and use the default
// cell size (Navigation::DefaultCellSize).

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSurface : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{100, 0, 100};
    float cellSize = 0.5f;

    // World-space corners (x/z) of the axis-aligned area around the surface.
    void Bounds(Vec2& min, Vec2& max) const;

    void Enabled() override;
    void Disabled() override;
};

}  // namespace engine
