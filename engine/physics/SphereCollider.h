/*
 * A collider whose form is one radius around the inherited centre.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
    bool StillHasShape(const ColliderShape& earlier) const override;
};

}  // namespace engine
