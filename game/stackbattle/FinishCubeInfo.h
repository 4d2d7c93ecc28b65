#pragma once
// The finish tower: counts the bullets that reach it while the player is shooting; after
// `finishPower` of them it sinks cube by cube, and once it is gone the stage is won.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"
#include "game/stackbattle/BulletTarget.h"

namespace game {

class GameManager;
class GameManagerHelper;

class FinishCubeInfo : public BulletTarget, public RunStatsSource {
public:
    static constexpr int kFalling = 99999;
    static constexpr float kDropDepth = 1.975f;
    static constexpr float kDropTime = 0.2f;
    static constexpr float kShakeAt = 0.18f;
    static constexpr float kDropInterval = 0.5f;
    static constexpr float kShake = 0.6f;

    int finishPower = 20;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<GameManager> gameManagerZuvo;
    engine::Ref<engine::GameObject> cameraMovement;
    float counter = 0;
    int cubeIndex = 0;

    void Started() override;
    void BulletHit(engine::GameObject& bullet) override;
    void TriggerEnter(engine::Collider& other) override;
    void DownFinishCube();

    void WriteRunStats(nlohmann::json& run) const override;

private:
    engine::Routine DropIE();
};

}  // namespace game
