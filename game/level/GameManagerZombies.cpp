// The level's part in placing zombies: each stage lists its spawn points at start-up, and each
// stage set-up puts that stage's zombies where they belong.
#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/StageZuvo.h"
#include "game/zombies/StaticZombieSetup.h"
#include "game/zombies/ZombieController.h"

namespace game {

// Rebuilds the stage's list from every StaticZombieSetup under the root, including those on
// inactive objects, since later stages may still be switched off. Clearing first means a second
// gather does not list a zombie twice.
void GameManager::GatherStageZombies_(StageZuvo& stage, engine::GameObject& root) {
    stage.staticZombies.clear();
    for (StaticZombieSetup* setup : root.GetComponentsInChildren<StaticZombieSetup>(true)) {
        // A spawn point in a stage not shown yet has not run its own creation.
        if (!setup->staticZombie.position) setup->staticZombie.position = &setup->gameObject();
        // This stores a copy, so the position has to be filled in before it. Later edits to the
        // component do not reach the stage's list.
        stage.staticZombies.push_back(setup->staticZombie);
    }
}

// The blood and burst effects zombies share, made once a stage with zombies is played.
void GameManager::PrepareZombieEffects_() {
    // The blood effect and the burst pool have separate guards, so one that could not be made is
    // tried again at the next stage without remaking the other.
    if (!_zombieBloodFX)
        if (engine::GameObject* blood = world().assets().InstantiateTemplate(kZombieBloodTemplate)) {
            blood->SetActive(false);
            _zombieBloodFX = blood;
        }
    if (!_zombieBlowFXs.objects.empty()) return;
    for (int i = 0; i < kZombieBlowCount; ++i) {
        engine::GameObject* blow = world().assets().InstantiateTemplate(kZombieBlowTemplate);
        // A failed instantiation ends the loop. If not even the first burst was made, the pool
        // stays empty and the next call tries again.
        if (!blow) break;
        blow->SetActive(false);
        _zombieBlowFXs.objects.emplace_back(blow);
    }
}

void GameManager::SetupStageZombies_(StageZuvo& stage) {
    // Placing runs once per stage. A repeat would move the zombies back to their spawn points,
    // reset their health and count them in activeZombies again.
    if (stage.zombiesPlaced) return;
    stage.zombiesPlaced = true;
    _allZombies.clear();
    if (!stage.staticZombies.empty()) PrepareZombieEffects_();
    for (const StaticZombie& placed : stage.staticZombies) {
        engine::GameObject* root = placed.zombieGO.Get();
        if (!root) continue;
        ZombieController* zombie = root->GetComponentInChildren<ZombieController>(true);
        if (!zombie) continue;
        zombie->boss = placed.boss;
        if (placed.boss) root->transform().SetLocalScale(engine::Vec3(ZombieController::kBossScale));
        zombie->zombieBehaviour = placed.zombieBehaviour;
        zombie->_zombieMechanismBehaviour = placed.zombieMechanismBehaviour;
        zombie->_targetSeeRange = placed.targetSeeRange;
        zombie->_eventingScripts = placed.eventingScripts;
        zombie->dontStartMusic = placed.dontStartMusic;
        zombie->_lives = placed.lives;
        zombie->_health = placed.health;
        zombie->_healthStarted = placed.health;
        // With a spawn point, the ground height is set from its y before the skin is chosen and
        // the root is moved. Without one, the zombie keeps its current place and ground height.
        if (const engine::GameObject* spawn = placed.position.Get()) {
            zombie->_groundYPos = spawn->transform().Position().y;
            zombie->SetZombieSkin();
            root->transform().SetPosition(spawn->transform().Position());
            root->transform().SetRotation(spawn->transform().Rotation());
        } else {
            zombie->SetZombieSkin();
        }
        // deactiveOnStart only skips the activation and does not switch the object off, so a root
        // that is already active still counts on the next line.
        if (!placed.deactiveOnStart) root->SetActive(true);
        if (root->ActiveSelf()) activeZombies += 1;
        if (std::find(_stageTargets.begin(), _stageTargets.end(), engine::Ref<engine::GameObject>(root)) ==
            _stageTargets.end())
            _stageTargets.emplace_back(root);
    }
}

}  // namespace game
