/*
 * Polls the group every frame and gives up at the first zombie not known to be dead.
 */
#include "game/zombies/ZombiesDiedCallbackEvent.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/scripting/EventingScript.h"
#include "game/zombies/StaticZombieSetup.h"
#include "game/zombies/ZombieController.h"

namespace game {

ZUVO_COMPONENT(ZombiesDiedCallbackEvent, engine::Component) {
    t.Field("zombies", &ZombiesDiedCallbackEvent::zombies);
    t.Field("eventingScript", &ZombiesDiedCallbackEvent::eventingScript);
}

void ZombiesDiedCallbackEvent::Frame() {
    for (const auto& ref : zombies) {
        const StaticZombieSetup* setup = ref.Get();
        const ZombieController* zombie = setup ? setup->staticZombie.zombieController.Get() : nullptr;
        // An empty entry, or a setup that has no controller yet, counts as still alive and holds
        // the event back.
        if (!zombie || !zombie->IsDead()) return;
    }
    if (EventingScript* script = eventingScript.Get()) script->ExecuteEvents();
    // Switching off happens even when no script is set.
    gameObject().SetActive(false);
}

}  // namespace game
