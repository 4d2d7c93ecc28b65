#include "game/stackbattle/BulletMovement.h"

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(BulletMovement, engine::Component) {
    t.Field("speed", &BulletMovement::speed);
    t.Field("axisX", &BulletMovement::axisX);
}

void BulletMovement::Enabled() {
    // Its up axis then points along the course.
    transform().SetEulerAngles(engine::Vec3(90, 0, 0));
    transform().SetParent(nullptr, true);
    targetPos = transform().Position();
}

void BulletMovement::PhysicsStep() {
    transform().SetPosition(transform().Position() + transform().Up() * (time().FixedDeltaTime() * speed));
}

void BulletMovement::StartLife(float seconds) {
    StartRoutine(LifeIE(seconds));
}

engine::Routine BulletMovement::LifeIE(float seconds) {
    co_await engine::Wait(seconds);
    gameObject().SetActive(false);
}

}  // namespace game
