/*
 * Moves the object by speed times the frame's seconds: 3 units per second over 0.02 seconds gives
 * 0.06 units.
 */
#include "game/player/ConstantMover.h"

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(ConstantMover, engine::Component) {
    t.Field("speed", &ConstantMover::speed);
}

void ConstantMover::Frame() {
    if (speed == engine::Vec3(0, 0, 0)) return;
    transform().Translate(speed * time().DeltaTime());
}

}  // namespace game
