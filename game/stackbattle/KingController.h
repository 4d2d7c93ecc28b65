#pragma once
// The king rides between the columns with a power number over his head. The columns add to it
// when they start, obstacles that get through take from it, and at 0 he collapses as a ragdoll
// and the level is lost. In a boss level the finish block sends him to his finish spot, where
// he grows with his power; meeting the boss then decides the level in one comparison.
//
// Child 0 carries the king's mesh, child 1 is the root of his ragdoll (a tree of rigid bodies).
// His punch animation calls Punch at its hit moment.

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"
#include "game/player/IFinishLine.h"

namespace engine {
class Animator;
class MeshRenderer;
class Text3D;
}  // namespace engine

namespace game {

class CameraMovement;
class GameManager;
class GameManagerHelper;
class ObjectManager;

class KingController : public engine::Component, public IFinishLine, public RunStatsSource {
public:
    static constexpr float kSlowMotionStart = 0.7f;
    static constexpr float kSlowMotionEnd = 1.0f;
    static constexpr float kSlowMotionScale = 0.7f;
    static constexpr float kStatusDelay = 0.3f;
    static constexpr float kWinDelay = 3;
    static constexpr float kEnemyFreezeDelay = 6;
    static constexpr float kFreezeDelay = 2;
    static constexpr float kFinishMoveTime = 0.5f;
    static constexpr float kGrowDelay = 0.4f;
    static constexpr float kGrowTime = 1;

    engine::Ref<engine::Text3D> textMesh;
    int kingPower = 0;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> playerParent;
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<engine::GameObject> cameraMovement;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<GameManager> _gameManagerZuvo;
    float addForceValue = 60;
    std::shared_ptr<engine::Material> deathMat;

    int KingPower() const { return kingPower; }
    const std::shared_ptr<engine::Material>& DeathMat() const { return deathMat; }
    // What shows him, and greys when he is beaten: his own skinned mesh, or else his body's
    // (child 0) renderer.
    engine::MeshRenderer* Look() const;
    // The size the finish move grows him to.
    static float FinishScale(int power) { return 2.5f + 0.015f * static_cast<float>(power); }

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;

    void GameStarted();
    void CrashFinishLine() override;
    void PunchEnemyCollider();
    void Punch();
    void UpdateKingPower(int newPower);
    void GameFailedNow();
    void SetKinematic(bool status);
    void UpdateFinishKingPower(int newPower);
    void UpdateKingPowerNewSoldier(bool isPlus);

    void WriteRunStats(nlohmann::json& run) const override;

private:
    void ShowPower_();
    void SetStatus_(int status);
    CameraMovement* Camera_() const;
    engine::GameObject* Ragdoll_() const;
    void SlowMotionPunch_(engine::GameObject* cameraTarget, bool isFlyEnemy);
};

}  // namespace game
