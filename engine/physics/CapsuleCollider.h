#pragma once
// A cylinder with half-sphere caps along one local axis; height counts the caps, so a height
// below twice the radius makes a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z

    ColliderShape Shape() const override;
    bool StillHasShape(const ColliderShape& earlier) const override;
};

}  // namespace engine
