// Zombies: a stage with thirty zombies chasing the runner while ten killed ones fly as ragdolls
// (game logic and physics of one frame), and the heaviest zombie course played by the bot.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ZombieCrowd.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/bot/Bot.h"
#include "game/level/GameManager.h"
#include "game/level/LevelSelection.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieDamageController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Indices below kChasing are the chasers and the remaining kFlying are the ones killed, both when
// placing and when hitting them.
constexpr int kChasing = 30, kFlying = 10;
// Frames per scene before it is built again, so ragdolls are always in the air.
constexpr int kFramesPerScene = 90;
constexpr int kHeaviestZombieLevel = 15;  // Lv15: the longest zombie course, with a finish slide

engine::WorldConfig ContentConfig() {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    config.dataDir = bench::FreshDataDir("zombie");
    config.nothingDrawn = true;  // as a headless run plays
    return config;
}

// A runner standing still with zombies all round it: kChasing running at it from 20 to 50 m
// away and kFlying just killed and thrown.
std::unique_ptr<engine::World> ZombieStage() {
    return bench::ZombieCrowd("zombie", kChasing, kFlying, 200, [](int i, int) {
        return bench::RingPlace{static_cast<float>(i) * 0.61f, 20 + static_cast<float>(i)};
    });
}

void BM_ThirtyChasingTenFlyingFrame(benchmark::State& state) {
    std::vector<double> frames;
    std::unique_ptr<engine::World> world;
    // Starting at the limit makes the first iteration build the scene through the same branch as
    // later rebuilds.
    int frame = kFramesPerScene;
    for (auto _ : state) {
        if (frame == kFramesPerScene) {
            state.PauseTiming();
            // The old world is destroyed before the next is built, so two never exist at once.
            // With 900 iterations and 90 frames per scene this happens ten times, with the timer
            // paused.
            world.reset();
            world = ZombieStage();
            frame = 0;
            state.ResumeTiming();
            if (!world) {
                state.SkipWithError("the zombie stage does not build");
                return;
            }
        }
        // Each frame is also timed on its own, because the benchmark's own figure is an average
        // and hides slow frames.
        const auto start = std::chrono::steady_clock::now();
        world->Step(kFrame);
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    std::sort(frames.begin(), frames.end());
    // With 900 samples the median is element 450 of the sorted times. The 99th percentile is
    // element 899 * 99 / 100 = 890, leaving nine slower frames above it; multiplying before the
    // integer division keeps the index exact. No samples give 0.
    state.counters["frameMedian_us"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1e6;
    state.counters["frameP99_us"] = frames.empty() ? 0 : frames[(frames.size() - 1) * 99 / 100] * 1e6;
}
BENCHMARK(BM_ThirtyChasingTenFlyingFrame)->Unit(benchmark::kMicrosecond)->Iterations(900);

// Start to finish, headless, the bot playing; loading and building the level are not counted.
void BM_HeaviestZombieLevelToEnd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>(ContentConfig());
        // The order matters: content is opened first, then the level is chosen (an empty string
        // means success), and only then is the scene loaded. A failure stops the chain.
        const bool loaded = world->assets().Open() && game::SelectLevel(*world, kHeaviestZombieLevel).empty() &&
                            world->LoadSceneNow("Level");
        if (!loaded) {
            state.SkipWithError("the level does not load");
            return;
        }
        auto bot = std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr);
        // Set before the bot is moved into the input below, since the pointer is empty after that.
        bot->keepPlaying = [] { return false; };
        world->input().SetSource(std::move(bot));
        // The first frames build the level and the game's record (saved with its notifications).
        for (int i = 0; i < 3; ++i) world->Step(kFrame);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench::ThreadCpuSeconds();
        // The three set-up frames have already advanced the game clock, so the start is
        // subtracted. The loop below also stops at 600 seconds of game time, which keeps a stuck
        // bot from running forever.
        const double gameStart = world->time().GameTime();
        while (!world->runRecord().levelEnded && world->time().GameTime() < 600) world->Step(kFrame);
        cpuSeconds += bench::ThreadCpuSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world->time().GameTime() - gameStart;
        // A run cut off by the time limit is reported here too unless its outcome is "completed".
        if (world->runRecord().outcome != "completed") state.SkipWithError("the bot did not finish the level");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Both ratios divide totals over the runs, so a longer run weighs more than a short one. For
    // example, 180 game seconds in 6 wall seconds give 30.
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerCpuSecond"] = gameSeconds / cpuSeconds;
}
BENCHMARK(BM_HeaviestZombieLevelToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
