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

void BulletMovement::Enabled() {
    // Its up axis then points along the course.
    transform().SetEulerAngles(engine::Vec3(90, 0, 0));
    transform().SetParent(nullptr, true);
    targetPos = transform().Position();
    if (!field_) field_ = &BulletField::Of(world());
    field_->Fly(*this);
}

void BulletMovement::Disabled() {
    if (field_) field_->Land(*this);
}

void BulletMovement::Advance(float seconds) {
    transform().SetPosition(transform().Position() + transform().Up() * (seconds * speed));
}

float BulletMovement::WorldRadius() const {
    const engine::Vec3 s = glm::abs(transform().LossyScale());
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

void BulletMovement::StartLife(float seconds) {
    StartRoutine(LifeIE(seconds));
}

engine::Routine BulletMovement::LifeIE(float seconds) {
    co_await engine::Wait(seconds);
    gameObject().SetActive(false);
}

}  // namespace game
