/*
 * Glides its object to a target's position with a damped spring and blends its rotation toward the
 * target's each frame. Frame hands refPos to SmoothDamp as the velocity, so it must survive
 * between frames for the motion to stay smooth.
 */
#include "game/camera/CameraSmoothFollowZuvo.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Time.h"

namespace game {

ZUVO_COMPONENT(CameraSmoothFollowZuvo, engine::Component) {
    t.Field("target", &CameraSmoothFollowZuvo::target);
    t.Field("movementTime", &CameraSmoothFollowZuvo::movementTime);
    t.Field("rotationSpeed", &CameraSmoothFollowZuvo::rotationSpeed);
}

engine::Vec3 CameraSmoothFollowZuvo::SmoothDamp(const engine::Vec3& current, const engine::Vec3& goal,
                                                engine::Vec3& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when the time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - goal;
    const engine::Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From rest, with a gap of 10, smoothTime 1 and a step of 0.02, decay is about 0.961 and the
    // gap becomes about 9.992, a gentle start.
    engine::Vec3 next = goal + (change + temp) * decay;
    // Never overshoot the goal.
    if (glm::dot(goal - current, next - goal) > 0) {
        // Once next equals goal the velocity works out as zero, so the spring does not carry on
        // past it.
        next = goal;
        velocity = deltaTime > 0 ? (next - goal) / deltaTime : engine::Vec3(0);
    }
    return next;
}

void CameraSmoothFollowZuvo::Frame() {
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    const float dt = time().DeltaTime();
    transform().SetPosition(SmoothDamp(transform().Position(), followed->transform().Position(), refPos, movementTime, dt));
    transform().SetRotation(glm::slerp(transform().Rotation(), followed->transform().Rotation(),
                                       std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
}

}  // namespace game
