/*
 * A box-shaped collider that adds its size to what Collider provides.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    ColliderShape Shape() const override;
    bool StillHasShape(const ColliderShape& earlier) const override;
};

}  // namespace engine
