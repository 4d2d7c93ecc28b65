#pragma once
// A stretch of a battle's track that frames the camera its own way: when the squad enters it,
// the battle camera eases to this zone's offset from the squad, tilt and field of view (the
// finish shows the tower or the boss whole, where the run shows the columns and what comes).
// It frames once.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class CameraFramingZone : public engine::Component {
public:
    engine::Vec3 offset{0, 12, -6};
    engine::Vec3 rotation{50, 0, 0};
    float fieldOfView = 60;
    float blendTime = 1;
    bool used = false;

    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
