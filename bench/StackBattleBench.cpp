// The stack battle: a full squad firing over a field of doors and pickups, one frame at a time,
// and the longest stack level played to its end by the bot.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/LevelPlace.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "bench/SquadField.h"
#include "engine/loop/World.h"
#include "game/bot/Bot.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/PoolManager.h"

namespace {

using Json = nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

// Each frame is clocked on its own besides the benchmark's timer, because a median is not pulled
// up by a few slow frames as a mean is.
void BM_StackSquadFrame(benchmark::State& state) {
    auto world = bench::StartSquad(25, 4);
    if (!world) {
        state.SkipWithError("the squad field does not build");
        return;
    }
    std::vector<double> times;
    long inFlight = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world->Step(kFrame);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // Bullets are counted once in 60 frames with the timer paused, so the scan is not
        // measured. The rebuild test sits in here too and is reached only because 1800 is a
        // multiple of 60.
        if (++frames % 60 == 0) {
            state.PauseTiming();
            inFlight += bench::BulletsInFlight(*world);
            if (frames == 1800) {
                // The registries are per process: the old battle must be gone before the next.
                world.reset();
                // Assigning straight over the old pointer would build the new world first, while
                // the old one still lived.
                world = bench::StartSquad(25, 4);
                frames = 0;
            }
            state.ResumeTiming();
        }
    }
    // Only the middle place has to be right, so a full sort is not needed: of 3600 times the one
    // at index 1800 is taken.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    state.counters["medianFrameUs"] = times[times.size() / 2];
    // 3600 frames give 60 counts; the floor of 1 keeps a very short run from dividing by a
    // fraction.
    const double samples = std::max<double>(1, static_cast<double>(times.size()) / 60.0);
    state.counters["bulletsInFlight"] = static_cast<double>(inFlight) / samples;
}
BENCHMARK(BM_StackSquadFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Lv12, the longest battle, from the "Level" scene to its end screen with the bot winning it.
void BM_LongestStackLevelToEnd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    // Static, so the number goes on rising if this function is entered again and each run gets a
    // folder name of its own; the process id keeps processes running side by side apart.
    static int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zuvo-stack-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The saved record names the level by its place in the order.
        std::ofstream(dir / "prefs.json")
            << R"({"float": {}, "int": {}, "string": {"GameDatas": "{\"levelInd\": )" << bench::PlaceOf(12)
            << R"(}"}})";
        // The stream above is a temporary, closed at the end of its statement, so the prefs are
        // written out before the world is made.
        engine::WorldConfig config;
        config.contentRoot = ZUVO_BENCH_CONTENT;
        config.dataDir = dir.string();
        auto world = std::make_unique<engine::World>(config);
        if (!world->assets().Open() || !world->LoadSceneNow("Level")) {
            state.SkipWithError("the Level scene does not load");
            return;
        }
        world->input().SetSource(std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr));
        state.ResumeTiming();
        // Loading the scene stays outside this clock. The loop also stops at 600 game seconds, so
        // a battle that drags on is given up.
        const auto start = std::chrono::steady_clock::now();
        while (!world->runRecord().levelEnded && world->time().GameTime() < 600) world->Step(kFrame);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world->time().GameTime();
        // Read while the world and its record still exist. The asset is checked as well, so a win
        // on a different level does not pass for Lv12.
        const bool won =
            world->runRecord().outcome == "completed" && world->runRecord().levelAsset == "Levels/Lv12";
        state.PauseTiming();
        world.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (!won) {
            state.SkipWithError("the bot did not win Lv12");
            return;
        }
    }
    // Total over total, not a mean of ratios: 300 game seconds played in 5 wall seconds would give
    // 60.
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerRun"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LongestStackLevelToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
