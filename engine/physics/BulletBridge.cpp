/*
 * Builds the Bullet shape for a ColliderShape that is already in world units, handing ownership to
 * the caller. Sizes are raised to a small minimum, so zero or negative ones still give a shape.
 */
#include "engine/physics/BulletBridge.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {
// Degenerate sizes still make a valid shape.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(s.size * 0.5f, Vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            // Bullet wants the height without the caps: height 2 and radius 0.5 leave 1. A height
            // below the diameter leaves 0, which is a sphere.
            const float cylinder = std::max(0.0f, s.height - 2 * r);
            switch (s.direction) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(r, cylinder);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(r, cylinder);
                // Any direction other than 0 or 2 stands along y.
                default:
                    return std::make_unique<btCapsuleShape>(r, cylinder);
            }
        }
    }
    // Reached only by a kind outside the cases above.
    return std::make_unique<btSphereShape>(kMinExtent);
}

}  // namespace engine::physics_detail
