/*
 * Turns a played level into one JSON record. AfterLateFrame latches onto a GameManager while it
 * holds none, stamps the start and end times, and stores the record once the run record and the
 * manager both report the end. Latest builds a fresh record while a level is running and otherwise
 * returns the newest stored one.
 */
#include "game/level/RunStatsCollector.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/level/GameManager.h"
#include "game/level/RunStats.h"

namespace game {

RunStatsCollector& RunStatsCollector::Of(engine::World& world) {
    return world.SystemOf<RunStatsCollector>();
}

void RunStatsCollector::AfterLateFrame(engine::World& world) {
    // Searched only between levels: the reference empties when the level's scene unloads.
    if (!level_) {
        GameManager* found = world.FindFirst<GameManager>();
        if (!found) return;
        level_ = found;
        startGameTime_ = world.time().GameTime();
        endGameTime_ = -1;
        gathered_ = false;
    }
    // A gathered level is skipped until level_ empties, so it is counted once.
    if (gathered_) return;
    const engine::RunRecord& record = world.runRecord();
    // Stamped on the first frame that shows an outcome, so a later end screen adds nothing: start
    // 10, outcome 70, screen 73 gives 60 game seconds.
    if (endGameTime_ < 0 && record.outcome != "none") endGameTime_ = world.time().GameTime();
    if (record.levelEnded && level_->levelFinished) {
        ended_.push_back(Gather_(world));
        ++endedCount_;
        if (ended_.size() > kKeptLevels) ended_.pop_front();
        gathered_ = true;
    }
}

nlohmann::json RunStatsCollector::Latest(engine::World& world) const {
    if (level_ && !gathered_) return Gather_(world);
    if (!ended_.empty()) return ended_.back();
    return nullptr;
}

nlohmann::json RunStatsCollector::Gather_(engine::World& world) const {
    const engine::RunRecord& record = world.runRecord();
    nlohmann::json run = nlohmann::json::object();
    int number = 0;
    const auto [end, error] =
        std::from_chars(record.level.data(), record.level.data() + record.level.size(), number);
    // The whole text must parse: "12" becomes the number 12, while "12a" stays text.
    if (error == std::errc() && end == record.level.data() + record.level.size())
        run["level"] = number;
    else
        run["level"] = record.level;
    run["levelAsset"] = record.levelAsset;
    run["outcome"] = record.outcome;
    const GameManager* level = level_.Get();
    run["endCause"] = level ? level->endCause : std::string();
    const double endTime = endGameTime_ >= 0 ? endGameTime_ : world.time().GameTime();
    run["gameSeconds"] = endTime - startGameTime_;
    // Sources, then writers, share this object, so a reused key replaces the earlier value.
    for (const RunStatsSource* source : world.FindAll<RunStatsSource>()) source->WriteRunStats(run);
    for (const Writer& write : writers_) write(run);
    return run;
}

}  // namespace game
