#pragma once
// A path on the ground plane: corner points from the start to the end, straight lines between.

#include <vector>

#include "engine/math/Types.h"

namespace engine {

enum class NavPathStatus {
    Complete,  // ends at the target
    Partial,   // the target cannot be reached; ends as close to it as the ground allows
    Invalid,   // no path at all
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;

    void Clear() {
        status = NavPathStatus::Invalid;
        corners.clear();
    }
    // Length on the ground plane (x/z).
    float Length() const {
        float total = 0;
        for (size_t i = 1; i < corners.size(); ++i) {
            const Vec3 d = corners[i] - corners[i - 1];
            total += glm::length(Vec2(d.x, d.z));
        }
        return total;
    }
};

}  // namespace engine
