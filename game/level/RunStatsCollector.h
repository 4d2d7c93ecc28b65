#pragma once
// Gathers the run statistics of every level played: when a level's end screen opens it writes
// the level's number and asset, outcome, cause of the end, game seconds from start to end, the
// game manager's counters and whatever every live RunStatsSource keeps. It is gathered at the
// level's end, before a next level or retry reloads the scene and its counters with it.

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class RunStatsCollector final : public engine::WorldSystem {
public:
    using Writer = std::function<void(nlohmann::json& run)>;

    // The collector of a world, installed on first use.
    static RunStatsCollector& Of(engine::World& world);

    // Adds fields of a writer outside the scene (the bot) to every level's statistics.
    void AddWriter(Writer writer) { writers_.push_back(std::move(writer)); }

    void AfterLateFrame(engine::World& world) override;

    // Whether a report lists every level played besides the last.
    bool listEveryLevel = false;

    // The levels whose end screen has opened, in the order played: the last kKeptLevels of
    // them, so a run of a million levels keeps its memory; EndedCount() counts them all.
    static constexpr size_t kKeptLevels = 1000;
    const std::deque<nlohmann::json>& EndedLevels() const { return ended_; }
    long EndedCount() const { return endedCount_; }
    // A level has started and its end screen has not opened yet.
    bool LevelInProgress() const { return level_ && !gathered_; }
    // The level being played now, or the last one ended; null before any level started.
    nlohmann::json Latest(engine::World& world) const;

private:
    nlohmann::json Gather_(engine::World& world) const;

    std::vector<Writer> writers_;
    std::deque<nlohmann::json> ended_;
    long endedCount_ = 0;
    engine::Ref<GameManager> level_;
    double startGameTime_ = 0;
    double endGameTime_ = -1;  // when the end was reported; -1 while running
    bool gathered_ = false;
};

}  // namespace game
