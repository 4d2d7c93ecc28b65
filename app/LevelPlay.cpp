/*
 * Applies the level, bot and level-count options to a loaded world and reports on the levels
 * played. StartLevelPlay sets up the world's RunStatsCollector, selects the level and wraps the
 * input source in the bot. The collector's count of ended levels then drives the rest: the bot
 * asks it whether to play on, the run loop whether to stop, and AddRunStats copies its figures
 * into the report.
 */
#include "app/LevelPlay.h"

#include <charconv>
#include <cstdio>

#include "engine/input/InputSource.h"
#include "engine/loop/World.h"
#include "game/bot/Bot.h"
#include "game/level/LevelSelection.h"
#include "game/level/RunStatsCollector.h"

namespace app {

bool ParseLevelNumber(const std::string& text, int& number) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number too large for an int comes back as an error, so "99999999999" is refused too. The
    // caller's number is written only on success.
    if (text.empty() || error != std::errc() || stop != end || value < 1) return false;
    number = value;
    return true;
}

bool StartLevelPlay(engine::World& world, const AppOptions& options,
                    std::unique_ptr<engine::InputSource>& source) {
    game::RunStatsCollector& stats = game::RunStatsCollector::Of(world);
    stats.listEveryLevel = options.levels > 0;
    if (options.level > 0) {
        int saved = 0;
        const std::string problem = game::SelectLevel(world, options.level, &saved);
        if (!problem.empty()) {
            std::fprintf(stderr, "zuvo: --level %d: %s\n", options.level, problem.c_str());
            return false;
        }
        if (saved > options.level)
            std::fprintf(stderr,
                         "zuvo: --level %d is below the saved level %d, which a pause or quit will lower\n",
                         options.level, saved);
    }
    if (options.bot.empty()) return true;
    std::string problem;
    auto order = game::bot::ParseBotOrder(options.bot, problem);
    if (!order) {
        std::fprintf(stderr, "zuvo: --bot: %s\n", problem.c_str());
        return false;
    }
    auto bot = std::make_unique<game::bot::Bot>(std::move(*order), std::move(source));
    // Only --levels goes on past an end screen, until its last level has ended.
    const int levels = options.levels;
    // With --levels 3 the bot goes on after the first and second end (1 < 3, 2 < 3) and stops at
    // the third. Without --levels the test is 0 < 0 from the start, so it stops at the first end
    // screen. stats is held by reference and must outlive the bot.
    bot->keepPlaying = [&stats, levels] { return stats.EndedCount() < levels; };
    const game::bot::Bot* player = bot.get();
    // The writer holds a plain pointer while source owns the bot, so the bot must stay alive until
    // the last report is written.
    stats.AddWriter([player](nlohmann::json& run) { player->WriteRunStats(run); });
    source = std::move(bot);
    return true;
}

bool LevelEndReached(engine::World& world, const AppOptions& options) {
    if (options.levels > 0) return AllLevelsPlayed(world, options);
    return world.runRecord().levelEnded;
}

bool AllLevelsPlayed(engine::World& world, const AppOptions& options) {
    // Without this, a count of 0 would pass the test below at once and end the run before its
    // first frame.
    if (options.levels <= 0) return false;
    const auto* stats = world.FindSystem<game::RunStatsCollector>();
    return stats && stats->EndedCount() >= options.levels;
}

namespace {

// The report keeps its keys in the order written.
engine::Json Ordered(const nlohmann::json& run) {
    return engine::Json::parse(run.dump());
}

}  // namespace

void AddRunStats(engine::World& world, engine::Json& report) {
    const auto* stats = world.FindSystem<game::RunStatsCollector>();
    if (!stats) return;
    report["run"] = Ordered(stats->Latest(world));
    if (!stats->listEveryLevel) return;
    engine::Json levels = engine::Json::array();
    for (const auto& run : stats->EndedLevels()) levels.push_back(Ordered(run));
    // A level cut short by a time or frame limit is listed as it stands.
    if (stats->LevelInProgress()) levels.push_back(Ordered(stats->Latest(world)));
    report["levels"] = levels;
    // The list keeps the latest levels of a long run; the count covers all of them.
    report["levelsPlayed"] = stats->EndedCount();
}

}  // namespace app
