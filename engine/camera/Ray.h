#pragma once
// A half-line in world space: where it starts and which way it goes (unit length).

#include "engine/math/Types.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
