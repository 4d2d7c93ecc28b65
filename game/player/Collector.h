#pragma once
// A pickup the runner takes by touch: gems and keys fly off with their keeper objects
// ("GemKeeper", "KeyKeeper"), money rolls and coins are simply taken. Taken once, however many
// of the runner's colliders touch it; the runner is told what it took.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/player/CollectTypes.h"

namespace game {

class GameManager;

class Collector : public engine::Component {
public:
    static constexpr const char* kGemKeeper = "GemKeeper";
    static constexpr const char* kKeyKeeper = "KeyKeeper";
    static constexpr int kKeySound = 4;
    static constexpr int kGemSound = 3;
    // A taken gem or key shrinks into its keeper over this long.
    static constexpr float kIntoKeeperSeconds = 0.35f;

    engine::Ref<GameManager> _gameManager;
    CollectType _collectType = CollectType::WithPlayer;
    CollectibleType _collectibleType = CollectibleType::Gem;
    engine::Ref<engine::GameObject> gemCollectorGO;
    engine::Ref<engine::GameObject> keyCollectorGO;
    bool isTriggeredWithPlayer = false;

    // The tags of the runner's own collider and of its two collector colliders.
    static bool IsRunnerCollider(const engine::GameObject& object);

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;

private:
    void GoToKeeper_(engine::GameObject* keeper);
};

}  // namespace game
