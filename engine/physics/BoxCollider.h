#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    ColliderShape Shape() const override;
};

}  // namespace engine
