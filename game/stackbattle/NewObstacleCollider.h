#pragma once
// A plain wall: it stops bullets and knocks the soldiers of its side out of their column.

#include "engine/scene/Component.h"
#include "game/level/RunStats.h"
#include "game/stackbattle/BulletTarget.h"

namespace game {

class NewObstacleCollider : public BulletTarget, public RunStatsSource {
public:
    int soldiersDestroyed = 0;

    void BulletHit(engine::GameObject& bullet) override;
    void TriggerEnter(engine::Collider& other) override;
    void WriteRunStats(nlohmann::json& run) const override;
};

}  // namespace game
