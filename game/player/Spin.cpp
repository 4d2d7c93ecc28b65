#include "game/player/Spin.h"

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/player/SpinTurner.h"

namespace game {

ZUVO_COMPONENT(Spin, engine::Component) {
    t.Field("speed", &Spin::speed);
}

void Spin::Turn(float dt) {
    if (speed == engine::Vec3(0)) return;
    if (dt != stepDeltaTime_ || speed != stepSpeed_) {
        step_ = engine::EulerDegrees(speed * dt);
        stepDeltaTime_ = dt;
        stepSpeed_ = speed;
    }
    // Multiplied on the right, the step turns about the object's own axes.
    transform_->SetLocalRotation(transform_->LocalRotation() * step_);
}

// Started comes before the first frame's work; a later enabling joins at once. Where nothing is
// drawn, a spin that turns no collider turns only looks, so it never joins.
void Spin::Started() {
    transform_ = &transform();
    if (world().NothingDrawn() && !gameObject().GetComponentInChildren<engine::Collider>(true)) return;
    turner_ = &SpinTurner::Of(world());
    turner_->Add(*this);
}

void Spin::Enabled() {
    // Null until Started has run, which then does the joining itself.
    if (turner_) turner_->Add(*this);
}

void Spin::Disabled() {
    if (turner_) turner_->Remove(*this);
}

}  // namespace game
