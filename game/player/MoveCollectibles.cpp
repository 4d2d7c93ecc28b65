/*
 * While move is set, each frame shifts the object by speed times the frame time along negative Z,
 * so speed is units per second.
 */
#include "game/player/MoveCollectibles.h"

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(MoveCollectibles, engine::Component) {
    t.Field("move", &MoveCollectibles::move);
    t.Field("speed", &MoveCollectibles::speed);
}

void MoveCollectibles::Frame() {
    if (!move) return;
    transform().Translate(engine::Vec3(0, 0, -speed * time().DeltaTime()));
}

}  // namespace game
