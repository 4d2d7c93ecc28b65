#pragma once
// An axis-aligned rectangle of the interface, in screen pixels (origin bottom-left) or in the
// units of an element.

#include "engine/math/Types.h"

namespace engine {

struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Edges included, so a press on a shared edge goes to whichever element is on top.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
