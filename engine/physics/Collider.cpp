/*
 * Turns a collider's local geometry into world-space answers and ties the component to the physics
 * world. A shape passes through two stages: Scaled applies the object's world scale, then
 * WorldBounds or the overlap test places it by position and rotation. Enabling registers the
 * collider; disabling or destroying it unregisters it while it still has a proxy.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace engine {

ColliderShape ColliderShape::Scaled(const Vec3& worldScale) const {
    const Vec3 a = glm::abs(worldScale);
    ColliderShape s = *this;
    s.center = center * worldScale;
    switch (kind) {
        case Kind::Box:
            s.size = glm::abs(size) * a;
            break;
        case Kind::Sphere:
            s.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
            break;
        case Kind::Capsule: {
            const int d = std::clamp(direction, 0, 2);
            s.direction = d;
            s.height = std::abs(height) * a[d];
            // The cross-section stays round, so the larger scale of the two other axes wins: for d
            // = 1 they are a[2] and a[0].
            s.radius = std::abs(radius) * std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
            break;
        }
    }
    return s;
}

Bounds ColliderShape::WorldBounds(const Vec3& position, const Quat& rotation) const {
    const Vec3 c = position + rotation * center;
    switch (kind) {
        case Kind::Box: {
            const glm::mat3 r = glm::mat3_cast(rotation);
            const Vec3 half = size * 0.5f;
            Vec3 e(0);
            // Each column is a box axis in world space, and its absolute parts add up. Half sizes
            // of 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x.
            for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * half[col];
            return {c, e};
        }
        case Kind::Sphere:
            return {c, Vec3(radius)};
        case Kind::Capsule: {
            Vec3 axis(0);
            // Half the segment between the cap centres: height 2 and radius 0.5 give 0.5, and the
            // radius added below restores the half height of 1.
            axis[std::clamp(direction, 0, 2)] = std::max(0.0f, height * 0.5f - radius);
            return {c, glm::abs(rotation * axis) + Vec3(radius)};
        }
    }
    return {c, Vec3(0)};
}

Collider::~Collider() {
    if (physics_ && proxy_) physics_->RemoveCollider(*this, false);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A body outside the physics world is passed over, and the search goes on upwards.
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->InPhysicsWorld()) return rb;
    return nullptr;
}

engine::Bounds Collider::Bounds() const {
    const Transform& t = transform();
    return Shape().Scaled(t.LossyScale()).WorldBounds(t.Position(), t.Rotation());
}

void Collider::Enabled() {
    EnablePhysics(world()).AddCollider(*this);
}

void Collider::Disabled() {
    if (physics_ && proxy_) physics_->RemoveCollider(*this, true);
}

ZUVO_COMPONENT(Collider, Component) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
}

bool Collider::TouchesSphere(const Vec3& center, float radius) const {
    const Transform& t = transform();
    const ColliderShape scaled = Shape().Scaled(t.LossyScale());
    const Quat rotation = t.Rotation();
    ColliderShape ball;
    ball.kind = ColliderShape::Kind::Sphere;
    ball.radius = radius;
    return physics_detail::Overlap(
        physics_detail::Place(scaled, t.Position() + rotation * scaled.center, glm::mat3_cast(rotation)),
        physics_detail::Place(ball, center, glm::mat3(1.0f)));
}

}  // namespace engine
