#pragma once
// The level's zombie counters for the run report: kills by kind of kill and limbs broken off.
// Kept on the game manager's object, which lives as long as the level, because dead zombies
// switch themselves off before the report is gathered.

#include "engine/scene/Component.h"
#include "game/level/RunStats.h"

namespace game {

class GameManager;
enum class ZombieKill;

class ZombieTally : public engine::Component, public RunStatsSource {
public:
    int killedByBlow = 0;
    int killedByPainter = 0;
    int killedByVacuum = 0;
    int killedByHits = 0;
    int limbsBroken = 0;

    // The tally beside the level's game manager, made on first use.
    static ZombieTally& Of(GameManager& level);

    void CountKill(ZombieKill kill);
    void WriteRunStats(nlohmann::json& run) const override;
};

}  // namespace game
