#pragma once
// Path finding on the ground plane (x/z) over a grid of square cells: a cell is blocked when its
// centre lies within an obstacle footprint grown by the agent's radius. A straight line that
// nothing blocks is taken as it is; otherwise an 8-way A* over the cells, then the corners that
// can see each other directly are joined.

#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavPath.h"

namespace engine {

// An oriented rectangle on the ground: centre, half sizes along its own two axes (unit length,
// at right angles).
struct NavFootprint {
    Vec2 center{0, 0};
    Vec2 halfExtents{0.5f, 0.5f};
    Vec2 axisX{1, 0};
    Vec2 axisZ{0, 1};

    // Whether p lies within the rectangle grown by margin on every side.
    bool Contains(Vec2 p, float margin) const;
    // Whether the segment a-b touches the rectangle grown by margin on every side.
    bool Intersects(Vec2 a, Vec2 b, float margin) const;
    // Corners of the axis-aligned box around it, grown by margin.
    void Bounds(float margin, Vec2& min, Vec2& max) const;
};

struct NavQuery {
    Vec3 start{0, 0, 0};
    Vec3 target{0, 0, 0};
    float radius = 0.5f;
    float cellSize = 0.5f;
    // The walkable area; without one it spans the start, the target and every obstacle.
    bool hasBounds = false;
    Vec2 boundsMin{0, 0}, boundsMax{0, 0};
    std::vector<NavFootprint> obstacles;
};

class NavGrid {
public:
    // The largest grid searched; bigger areas use coarser cells.
    static constexpr int kMaxCells = 512 * 512;

    // Fills path (corners at the start's height) and returns its status.
    static NavPathStatus FindPath(const NavQuery& query, NavPath& path);
};

}  // namespace engine
