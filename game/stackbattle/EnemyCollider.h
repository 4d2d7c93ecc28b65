#pragma once
// The boss at the end of a boss level. Its size and label follow its power; when it is the
// stronger one at the meeting it punches the king out of the squad (its punch animation calls
// PunchPlayer at the hit moment). Child 1 is what the camera watches after the king's punch.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"

namespace engine {
class Animator;
class Text3D;
}  // namespace engine

namespace game {

class GameManager;

class EnemyCollider : public engine::Component, public RunStatsSource {
public:
    static constexpr float kBaseScale = 1.7f;
    static constexpr float kScalePerPower = 0.04f;
    static constexpr float kGameOverDelay = 3;
    static constexpr float kFreezeDelay = 5;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> kingObject;
    float enemyPower = 75;
    engine::Ref<engine::Text3D> enemyPowerText;
    float enemyScale = 0;
    engine::Ref<GameManager> _gameManagerZuvo;

    float EnemyPower() const { return enemyPower; }
    static float SizeFor(float power) { return kBaseScale + power * kScalePerPower; }

    void Started() override;
    void SetPunch();
    void PunchPlayer();

    void WriteRunStats(nlohmann::json& run) const override;
};

}  // namespace game
