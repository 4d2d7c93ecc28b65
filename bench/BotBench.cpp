// What the player bot's thinking costs: a level of each kind played to its end by the bot, with
// the bot's own call timed every frame. The reported time is the bot's mean time per frame;
// the counters say how much of the whole run it was.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/BenchSupport.h"
#include "bench/LevelPlace.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/loop/World.h"
#include "game/bot/Bot.h"
#include "game/level/LevelSelection.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

// The bot, with the time spent in it added up.
class TimedBot final : public engine::InputSource {
public:
    explicit TimedBot(game::bot::BotMode mode) : bot_(mode, nullptr) { bot_.keepPlaying = [] { return false; }; }

    void Poll(engine::World& world, engine::Input& input) override {
        const auto start = Clock::now();
        bot_.Poll(world, input);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }

    double seconds = 0;
    long frames = 0;

private:
    game::bot::Bot bot_;
};

// Argument: the level asset number (Lv<n>), played wherever the level order puts it.
void BM_BotPerFrame(benchmark::State& state) {
    const int asset = static_cast<int>(state.range(0));
    const int place = bench::PlaceOf(asset);
    if (place == 0) {
        state.SkipWithError("the level order does not hold the level");
        return;
    }
    double botSeconds = 0, wallSeconds = 0, gameSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        engine::WorldConfig config;
        config.contentRoot = ZUVO_BENCH_CONTENT;
        config.dataDir = bench::FreshDataDir("bot");
        config.seed = 1;
        auto world = std::make_unique<engine::World>(config);
        if (!world->assets().Open() || !game::SelectLevel(*world, place).empty() || !world->LoadSceneNow("Level")) {
            state.SkipWithError("the level does not load");
            return;
        }
        auto owned = std::make_unique<TimedBot>(game::bot::BotMode::Win);
        TimedBot* bot = owned.get();
        world->input().SetSource(std::move(owned));
        const auto start = Clock::now();
        while (!world->runRecord().levelEnded && world->time().GameTime() < 600) world->Step(kFrame);
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += world->time().GameTime();
        const bool won = world->runRecord().outcome == "completed" &&
                         world->runRecord().levelAsset == "Levels/Lv" + std::to_string(asset);
        state.SetIterationTime(bot->seconds / static_cast<double>(bot->frames));
        botSeconds += bot->seconds;
        frames += bot->frames;
        world.reset();
        std::filesystem::remove_all(config.dataDir);
        if (!won) {
            state.SkipWithError("the bot did not win the level");
            return;
        }
    }
    state.counters["botShareOfRun"] = botSeconds / wallSeconds;
    state.counters["framesPerRun"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
}
// Runner courses, a multiplier finish, the duel, a stack battle, zombie courses, boss battles.
BENCHMARK(BM_BotPerFrame)
    ->ArgName("Lv")
    ->Args({1})
    ->Args({6})
    ->Args({7})
    ->Args({9})
    ->Args({10})
    ->Args({13})
    ->Args({16})
    ->Args({18})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

}  // namespace
