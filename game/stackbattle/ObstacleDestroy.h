#pragma once
// A bullet's answer to hitting an obstacle: it is switched off (and goes back to its pool).

#include "engine/scene/Component.h"
#include "game/stackbattle/IObstacle.h"

namespace game {

class ObstacleDestroy : public engine::Component, public IObstacle {
public:
    void CrashObstacle() override;
};

}  // namespace game
