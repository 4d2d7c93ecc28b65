/*
 * Copies a capsule's fields into a ColliderShape, checks an earlier copy against them field by
 * field, and registers them for reflection.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

// Compares the fields that Shape() fills in, before any scaling or clamping; one added there must
// be added here, or its changes would go unnoticed.
bool CapsuleCollider::StillHasShape(const ColliderShape& earlier) const {
    return earlier.kind == ColliderShape::Kind::Capsule && center == earlier.center && radius == earlier.radius && height == earlier.height &&
           direction == earlier.direction;
}

ZUVO_COMPONENT(CapsuleCollider, Collider) {
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
    t.Field("axis", &CapsuleCollider::direction);  // the same value under its other common name
}

}  // namespace engine
