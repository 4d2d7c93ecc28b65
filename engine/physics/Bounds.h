/*
 * Stores a box as centre and half sizes, so Contains and Intersects only compare centre distances
 * with extents, and touching counts. Encapsulate goes through the min and max corners and back. A
 * default box is a point at the origin, which stays included when it is grown.
 */
#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include <glm/common.hpp>

#include "engine/math/Types.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size along each axis

    // Expects min <= max on each axis; otherwise an extent is negative and Contains rejects every
    // point.
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vec3 d = glm::abs(o.center - center);
        // Half sizes of 1 and 2 meet when the centres are 3 apart.
        const Vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
    }
};

}  // namespace engine
