/*
 * Readies a bullet each time it is enabled and hands it to the field, which flies it until it is
 * disabled. The life timer only switches the object off.
 */
#include "game/stackbattle/BulletMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stackbattle/BulletField.h"

namespace game {

ZUVO_COMPONENT(BulletMovement, engine::Component) {
    t.Field("speed", &BulletMovement::speed);
    t.Field("radius", &BulletMovement::radius);
    t.Field("axisX", &BulletMovement::axisX);
}

namespace {

// Turned so that its up axis points along the course; worked out once, as every shot needs it.
const engine::Quat& AlongTheCourse() {
    // A quarter turn about x carries the up axis (0, 1, 0) to (0, 0, 1).
    static const engine::Quat turned = engine::EulerDegrees(engine::Vec3(90, 0, 0));
    return turned;
}

}  // namespace

void BulletMovement::Enabled() {
    transform().SetRotation(AlongTheCourse());
    transform().SetParent(nullptr, true);
    targetPos = transform().Position();
    // Read after the rotation is set, since Advance moves along this stored direction.
    direction_ = transform().Up();
    const engine::Vec3 scale = glm::abs(transform().LossyScale());
    // The widest axis decides: radius 0.5 at scale (0.2, 0.4, 0.2) gives 0.2.
    worldRadius_ = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    if (!field_) field_ = &BulletField::Of(world());
    field_->Fly(*this);
}

void BulletMovement::Disabled() {
    if (field_) field_->Land(*this);
}

void BulletMovement::StartLife(float seconds) {
    StartRoutine(LifeIE(seconds));
}

engine::Routine BulletMovement::LifeIE(float seconds) {
    co_await engine::Wait(seconds);
    gameObject().SetActive(false);
}

}  // namespace game
