/*
 * Passes its whole object, not just this component, to the world's KeepAlive at creation.
 */
#include "game/shell/DoNotDestroy.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(DoNotDestroy, engine::Component) {}

void DoNotDestroy::Created() {
    world().KeepAlive(gameObject());
}

}  // namespace game
