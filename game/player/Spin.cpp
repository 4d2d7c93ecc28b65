#include "game/player/Spin.h"

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(Spin, engine::Component) {
    t.Field("speed", &Spin::speed);
}

void Spin::Frame() {
    if (speed == engine::Vec3(0)) return;
    const float dt = time().DeltaTime();
    if (dt != stepDeltaTime_ || speed != stepSpeed_) {
        step_ = engine::EulerDegrees(speed * dt);
        stepDeltaTime_ = dt;
        stepSpeed_ = speed;
    }
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * step_);
}

}  // namespace game
