#pragma once
// Where and how a stage places one of its zombies. The level's stage set-up copies these values
// onto the zombie's controller when the stage starts.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/zombies/ZombieTypes.h"

namespace game {

class EventingScript;
class ZombieController;

// One extra life of a boss; only the number of entries counts.
struct BossZombieLives {
    bool forceSpawnOne = false;
    std::vector<engine::Ref<EventingScript>> eventingScripts;
};

struct StaticZombie {
    engine::Ref<engine::GameObject> zombieGO;
    engine::Ref<ZombieController> zombieController;
    // Spawn pose; written by StaticZombieSetup from its own transform.
    engine::Ref<engine::GameObject> position;
    bool boss = false;
    std::vector<BossZombieLives> lives;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;
    bool dontStartMusic = false;
    bool deactiveOnStart = false;
    float targetSeeRange = 4;
    float health = 50;
    std::vector<engine::Ref<EventingScript>> eventingScripts;
};

}  // namespace game
