/*
 * Turns its object a little each frame toward facing another, by blending from the present
 * rotation to the one LookAt produces.
 */
#include "game/camera/LookAtObject.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(LookAtObject, engine::Component) {
    t.Field("lookAtObj", &LookAtObject::lookAtObj);
    t.Field("damp", &LookAtObject::damp);
}

void LookAtObject::Frame() {
    engine::GameObject* looked = lookAtObj.Get();
    if (!looked) return;
    const engine::Vec3 direction = looked->transform().Position() - transform().Position();
    // Two objects at nearly the same point give no direction to face, so the rotation is left
    // alone.
    if (glm::length(direction) < 1e-6f) return;
    // LookAt gives the rotation facing the target; keep ours and blend toward it.
    const engine::Quat from = transform().Rotation();
    transform().LookAt(looked->transform().Position());
    const engine::Quat to = transform().Rotation();
    // At damp 5, a frame of 0.02 seconds covers a tenth of the remaining turn.
    transform().SetRotation(glm::slerp(from, to, std::clamp(time().DeltaTime() * damp, 0.0f, 1.0f)));
}

}  // namespace game
