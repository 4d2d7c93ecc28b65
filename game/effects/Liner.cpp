/*
 * Moves its object along world minus x at speed units per second, scaled by frame time so the pace
 * is independent of frame rate.
 */
#include "game/effects/Liner.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(Liner, engine::Component) {
    t.Field("speed", &Liner::speed);
}

void Liner::Frame() {
    transform().SetPosition(transform().Position() + engine::Vec3(-1, 0, 0) * time().DeltaTime() * speed);
}

}  // namespace game
