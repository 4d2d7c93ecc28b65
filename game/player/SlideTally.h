#pragma once
// How many slides the runner rode in this level, for the run report. Kept beside the game
// manager, which outlives the stages that hold the slides.

#include "engine/scene/Component.h"
#include "game/level/RunStats.h"

namespace game {

class GameManager;

class SlideTally : public engine::Component, public RunStatsSource {
public:
    int slidesRidden = 0;

    static SlideTally& Of(GameManager& level);
    void WriteRunStats(nlohmann::json& run) const override;
};

}  // namespace game
