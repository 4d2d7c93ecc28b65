/*
 * Describes the box as an unscaled ColliderShape and tells whether an earlier description still
 * matches.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

// Compares exactly, so even the smallest edit to center or size counts as a change.
bool BoxCollider::StillHasShape(const ColliderShape& earlier) const {
    return earlier.kind == ColliderShape::Kind::Box && center == earlier.center && size == earlier.size;
}

ZUVO_COMPONENT(BoxCollider, Collider) {
    t.Field("size", &BoxCollider::size);
}

}  // namespace engine
