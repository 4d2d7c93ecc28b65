/*
 * Describes the sphere as a ColliderShape and tells whether an earlier one still matches. Both
 * read kind, centre and radius, so a new shape field belongs in both.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

bool SphereCollider::StillHasShape(const ColliderShape& earlier) const {
    return earlier.kind == ColliderShape::Kind::Sphere && center == earlier.center && radius == earlier.radius;
}

ZUVO_COMPONENT(SphereCollider, Collider) {
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
