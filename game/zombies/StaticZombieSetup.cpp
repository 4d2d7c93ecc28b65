/*
 * Registers the fields of a zombie's placement record and ties each placement to the object it
 * sits on.
 */
#include "game/zombies/StaticZombieSetup.h"

#include "engine/reflect/Reflect.h"
#include "game/scripting/EventingScript.h"
#include "game/zombies/ZombieController.h"

namespace game {

// The registered string and the member pointer are separate, so renaming a member leaves the
// registered name as it was until both are changed.
ZUVO_RECORD(BossZombieLives) {
    t.Field("forceSpawnOne", &BossZombieLives::forceSpawnOne);
    t.Field("eventingScripts", &BossZombieLives::eventingScripts);
}

ZUVO_RECORD(StaticZombie) {
    t.Field("zombieGO", &StaticZombie::zombieGO);
    t.Field("zombieController", &StaticZombie::zombieController);
    t.Field("position", &StaticZombie::position);
    t.Field("boss", &StaticZombie::boss);
    t.Field("lives", &StaticZombie::lives);
    t.Field("zombieBehaviour", &StaticZombie::zombieBehaviour);
    t.Field("zombieMechanismBehaviour", &StaticZombie::zombieMechanismBehaviour);
    t.Field("dontStartMusic", &StaticZombie::dontStartMusic);
    t.Field("deactiveOnStart", &StaticZombie::deactiveOnStart);
    t.Field("targetSeeRange", &StaticZombie::targetSeeRange);
    t.Field("health", &StaticZombie::health);
    t.Field("eventingScripts", &StaticZombie::eventingScripts);
}

ZUVO_COMPONENT(StaticZombieSetup, engine::Component) {
    t.Field("staticZombie", &StaticZombieSetup::staticZombie);
}

void StaticZombieSetup::Created() {
    // Replaces any position already in the record, so the spawn pose follows this object and not
    // an assigned one.
    staticZombie.position = &gameObject();
}

}  // namespace game
