/*
 * Forwards the end of the black-out to the first SplashManager found in the world, and does
 * nothing when there is none.
 */
#include "game/shell/SplashBlackOutEvent.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/SplashManager.h"

namespace game {

ZUVO_COMPONENT(SplashBlackOutEvent, engine::Component) {
    t.Method("ActivateScene", &SplashBlackOutEvent::ActivateScene);
}

void SplashBlackOutEvent::ActivateScene() {
    if (SplashManager* splash = world().FindFirst<SplashManager>(true)) splash->ActivateScene();
}

}  // namespace game
