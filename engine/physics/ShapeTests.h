#pragma once
// Exact overlap and ray tests for the collider shapes in world space. Triggers only need to
// know whether two shapes touch, which these answer without contact points.

#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

struct PlacedShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 center{0, 0, 0};
    glm::mat3 axes{1.0f};         // columns: the shape's x, y, z axes in world space
    Vec3 half{0, 0, 0};           // box half extents
    float radius = 0;             // sphere, capsule
    Vec3 a{0, 0, 0}, b{0, 0, 0};  // capsule segment ends
};

// A scaled shape (world units; its centre offset already applied to position).
PlacedShape Place(const ColliderShape& scaled, const Vec3& position, const glm::mat3& axes);

// Touching counts as overlapping.
bool Overlap(const PlacedShape& x, const PlacedShape& y);

// First point of the shape along origin + t * direction (unit) for t in (0, maxDistance];
// a ray that starts inside the shape does not hit it.
bool RayHit(const PlacedShape& s, const Vec3& origin, const Vec3& direction, float maxDistance,
            float& distance, Vec3& normal);

}  // namespace engine::physics_detail
