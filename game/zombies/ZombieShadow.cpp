/*
 * Places and sizes a disc each late frame from two other objects: x and z come from the body, the
 * height from the ground object. Created stores the authored scale, and LateFrame multiplies that
 * stored size, so shrinking never builds up from frame to frame.
 */
#include "game/zombies/ZombieShadow.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(ZombieShadow, engine::Component) {
    t.Field("body", &ZombieShadow::body);
    t.Field("ground", &ZombieShadow::ground);
    t.Field("restHeight", &ZombieShadow::restHeight);
    t.Field("fadeHeight", &ZombieShadow::fadeHeight);
    t.Field("lift", &ZombieShadow::lift);
}

float ZombieShadow::SizeAt(float raised, float fadeHeight) {
    constexpr float kSmallest = 0.35f;
    if (fadeHeight <= 0) return 1;
    // With a fadeHeight of 3, a body raised 1.5 keeps 0.5 of the size; from 1.95 up the result
    // stays at 0.35.
    return std::clamp(1 - raised / fadeHeight, kSmallest, 1.0f);
}

void ZombieShadow::Created() {
    size_ = transform().LocalScale();
    // A shadow is only seen; no rule of the game reads it.
    if (world().NothingDrawn()) SetEnabled(false);
}

void ZombieShadow::LateFrame() {
    const engine::GameObject* over = body.Get();
    const engine::GameObject* feet = ground.Get();
    if (!over || !feet) return;
    const engine::Transform& g = feet->transform();
    const float scale = g.LossyScale().y;
    const float floor = g.Position().y;
    const engine::Vec3 at = over->transform().Position();
    transform().SetPosition({at.x, floor + lift * scale, at.z});
    // Dividing by the scale measures in the zombie's own units, as restHeight does: at scale 2, a
    // body 4.9 above the floor is raised 2.45 - 0.95 = 1.5.
    const float raised = (at.y - floor) / std::max(scale, 1e-3f) - restHeight;
    const float keep = SizeAt(std::max(raised, 0.0f), fadeHeight);
    transform().SetLocalScale({size_.x * keep, size_.y, size_.z * keep});
}

}  // namespace game
