#pragma once
// Starts the analytics service once at app start and tells it the player's anonymous id.

#include "engine/scene/Component.h"

namespace game {

class AnalyticsStartup : public engine::Component {
public:
    void Created() override;
};

}  // namespace game
