#pragma once
// One domino of a cylinder's row. It tips, falls and fades; unless it is the last of the row it
// then tells the cylinder to start the next one. The last one falls flat and leaves a hex pickup
// further along the track.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/RunStats.h"

namespace game {

class CylinderObstacleCollider;

class DominoInfo : public engine::Component, public RunStatsSource {
public:
    static constexpr float kLastAngle = 90;
    static constexpr float kPickupAhead = 5;

    engine::Ref<engine::GameObject> firtsObject;
    engine::Ref<CylinderObstacleCollider> cylinderObstacleCollider;
    float angleX = 70;
    engine::Ref<engine::GameObject> collectibleObject;

    bool Fallen() const { return fallen_; }

    void Started() override;
    void RotateDomino(bool isLastDomino);

    void WriteRunStats(nlohmann::json& run) const override;

private:
    bool fallen_ = false;
};

}  // namespace game
