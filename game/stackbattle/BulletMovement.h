#pragma once
// A pooled bullet: points along the course when fired and flies straight ahead until its
// life runs out or something it hits puts it away.

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class BulletMovement : public engine::Component {
public:
    float speed = 8;  // world units per second
    engine::Vec3 targetPos{0, 0, 0};
    float axisX = 0;

    void Enabled() override;
    void PhysicsStep() override;
    // Switches the bullet off after seconds, unless it is switched off before.
    void StartLife(float seconds);

private:
    engine::Routine LifeIE(float seconds);
};

}  // namespace game
