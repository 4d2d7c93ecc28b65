// The boss battle at its heaviest, one frame at a time (both columns firing, four domino rows of
// 40 in all falling at once and the king growing), and the longest boss level played to its end.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/LevelPlace.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "game/bot/Bot.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/CylinderObstacleCollider.h"
#include "game/stackbattle/DominoInfo.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/PoolManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The levels by asset, found in the shipped order wherever it puts them.
constexpr int kDominoLevel = 17;  // four rows, 40 dominoes
constexpr int kLongestBoss = 18;

struct Run {
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    ~Run() {
        world.reset();
        std::filesystem::remove_all(dir);
    }
};

// The "Level" scene playing a level asset, with the bot playing to win.
std::unique_ptr<Run> StartAt(int asset) {
    const int position = bench::PlaceOf(asset);
    static int counter = 0;
    auto run = std::make_unique<Run>();
    run->dir = std::filesystem::temp_directory_path() /
               ("zuvo-boss-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(run->dir);
    std::filesystem::create_directories(run->dir);
    std::ofstream(run->dir / "prefs.json") << R"({"float": {}, "int": {}, "string": {"GameDatas": "{\"levelInd\": )"
                                           << position << R"(}"}})";
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    config.dataDir = run->dir.string();
    run->world = std::make_unique<engine::World>(config);
    if (!run->world->assets().Open() || !run->world->LoadSceneNow("Level")) return nullptr;
    run->world->input().SetSource(std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr));
    return run;
}

// Lv17 two seconds in, guns firing, when every cylinder is shot down at once and the king takes
// his finish spot: every domino row starts falling together.
std::unique_ptr<Run> StartHeaviestMoment() {
    auto run = StartAt(kDominoLevel);
    if (!run) return nullptr;
    engine::World& world = *run->world;
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    game::PoolManager* gun = world.FindFirst<game::PoolManager>();
    if (!gun || gun->bulletList.empty()) return nullptr;
    engine::GameObject& bullet = *gun->bulletList.front();
    for (game::CylinderObstacleCollider* cylinder : world.FindAll<game::CylinderObstacleCollider>())
        while (!cylinder->isDied) cylinder->BulletHit(bullet);
    if (game::KingController* king = world.FindFirst<game::KingController>()) king->CrashFinishLine();
    return run;
}

int Falling(engine::World& world) {
    int falling = 0;
    for (const game::DominoInfo* domino : world.FindAll<game::DominoInfo>()) falling += domino->Fallen() ? 1 : 0;
    return falling;
}

void BM_BossHeaviestFrame(benchmark::State& state) {
    auto run = StartHeaviestMoment();
    if (!run) {
        state.SkipWithError("Lv17 does not start");
        return;
    }
    std::vector<double> times;
    long dominoes = 0;
    int frames = 0, samples = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run->world->Step(kFrame);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // The rows take 1.4 s to go down; the king grows from 0.9 s to 1.9 s.
        if (++frames == 120) {
            state.PauseTiming();
            dominoes += Falling(*run->world);
            ++samples;
            run.reset();
            run = StartHeaviestMoment();
            frames = 0;
            state.ResumeTiming();
        }
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    state.counters["medianFrameUs"] = times[times.size() / 2];
    state.counters["dominoesFelled"] = samples ? static_cast<double>(dominoes) / samples : 0;
}
BENCHMARK(BM_BossHeaviestFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Lv18, the longest boss level, from the "Level" scene to its end screen with the bot winning.
void BM_LongestBossLevelToEnd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = StartAt(kLongestBoss);
        if (!run) {
            state.SkipWithError("the Level scene does not load");
            return;
        }
        engine::World& world = *run->world;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench::ThreadCpuSeconds();
        while (!world.runRecord().levelEnded && world.time().GameTime() < 600) world.Step(kFrame);
        cpuSeconds += bench::ThreadCpuSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world.time().GameTime();
        const bool won = world.runRecord().outcome == "completed" && world.runRecord().levelAsset == "Levels/Lv18";
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
        if (!won) {
            state.SkipWithError("the bot did not win Lv18");
            return;
        }
    }
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerCpuSecond"] = gameSeconds / cpuSeconds;
    state.counters["gameSecondsPerRun"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LongestBossLevelToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
