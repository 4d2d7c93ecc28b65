#pragma once
// The stack battle's camera: follows its target's height and distance along the course (never
// sideways), shakes on impacts and is retargeted by the punches of the king and the boss.

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class CameraMovement : public engine::Component {
public:
    static constexpr float kDefaultShake = 0.6f;

    engine::Ref<engine::GameObject> target;
    float sensivity = 0.1f;
    engine::Vec3 ofset{0, 0, 0};
    float duration = 0.1f;
    float elasped = 0;
    engine::Vec3 newPos{0, 0, 0};

    engine::GameObject* Target() const { return target.Get(); }
    void SetTarget(engine::GameObject* newTarget) { target = newTarget; }

    void PhysicsStep() override;
    void Frame() override;

    // Mostly vertical jitter for `duration` seconds, then back to where it was. A negative
    // magnitude means the default one.
    engine::Routine Shake(float newMagnitude);
    void PunchTime(engine::GameObject* newTarget, bool isFlyEnemy);
    // Eases over `seconds` to another framing of the target: the offset kept from it, the rig's
    // own tilt and the lens's field of view (a battle's finish shows more than its run).
    void Reframe(const engine::Vec3& newOffset, const engine::Vec3& eulerAngles, float fieldOfView, float seconds);
};

}  // namespace game
