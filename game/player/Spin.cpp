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
    transform().Rotate(speed * time().DeltaTime());
}

}  // namespace game
