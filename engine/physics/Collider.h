#pragma once
// Base of the shapes that collide and sense triggers. A collider moves with the nearest
// Rigidbody on its object or an ancestor (several colliders make one compound body); with no
// body it is static and follows its Transform. Sizes scale with the object's world scale.

#include "engine/math/Types.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
}

// A collider's geometry. In local units (before scaling) as the component describes it, or in
// world units once Scaled: then center is the offset from the object's origin in its rotated
// frame and the dimensions include the scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end including the caps
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z

    ColliderShape Scaled(const Vec3& worldScale) const;
    // Box around the shape placed at position/rotation (world units).
    Bounds WorldBounds(const Vec3& position, const Quat& rotation) const;
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    // The body this collider moves with: the nearest Rigidbody in the physics world on this
    // object or an ancestor, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the collider where its Transform places it now.
    engine::Bounds Bounds() const;
    // Local geometry, unscaled.
    virtual ColliderShape Shape() const = 0;
    // Whether a shape this collider gave earlier is still what Shape() gives, without building
    // one: the physics step asks every collider each step.
    virtual bool StillHasShape(const ColliderShape& earlier) const = 0;
    // Whether a sphere in world space touches this collider's shape where it stands now, by the
    // exact test trigger contacts use (touching counts).
    bool TouchesSphere(const Vec3& center, float radius) const;
    bool InPhysicsWorld() const { return proxy_ != nullptr; }

    void Enabled() override;
    void Disabled() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
