// The runner level as a player meets it: a whole headless run of Lv1, one frame of play, and
// the reload of the "Level" scene between levels.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptSource.h"
#include "engine/loop/World.h"

namespace {

// One swipe to the right half a second in, as a new player does.
std::unique_ptr<engine::InputSource> Swipe() {
    std::string error;
    auto script = engine::InputScript::Parse(R"({"events": [
        {"t": 0.5, "finger": "down", "id": 0, "x": 540, "y": 600},
        {"t": 0.6, "finger": "move", "id": 0, "x": 600, "y": 600},
        {"t": 0.8, "finger": "up", "id": 0}]})",
                                             error);
    return std::make_unique<engine::InputScriptSource>(*script);
}

// As a headless run plays it, unless drawWork: then also the work that only feeds the picture.
std::unique_ptr<engine::World> StartLevel(bool drawWork = false) {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    config.dataDir = bench::FreshDataDir("runner");
    config.nothingDrawn = !drawWork;
    auto world = std::make_unique<engine::World>(config);
    if (!world->assets().Open() || !world->LoadSceneNow("Level")) return nullptr;
    world->input().SetSource(Swipe());
    return world;
}

constexpr float kFrame = 1.0f / 60.0f;

// A started level a second and a half in, past the first swipe: the runner is on the course.
std::unique_ptr<engine::World> StartOnCourse(bool drawWork) {
    auto world = StartLevel(drawWork);
    if (world)
        for (int i = 0; i < 90; ++i) world->Step(kFrame);
    return world;
}

void BM_RunnerLevelToEnd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = StartLevel();
        if (!world) {
            state.SkipWithError("the Level scene does not load");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (!world->runRecord().levelEnded && world->time().GameTime() < 600) world->Step(kFrame);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world->time().GameTime();
        if (world->runRecord().outcome != "completed") state.SkipWithError("Lv1 did not complete");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerRun"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RunnerLevelToEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// Not inlined, so callgrind can count the timed frames alone
// (--toggle-collect='*RunnerFrameStep*').
[[gnu::noinline]] void RunnerFrameStep(engine::World& world) {
    world.Step(kFrame);
}

// One frame while the runner is on the course (after the first swipe, before the finish);
// argument 1: with the work that only feeds the picture, as a window plays it.
void BM_RunnerFrame(benchmark::State& state) {
    const bool drawWork = state.range(0) != 0;
    auto world = StartOnCourse(drawWork);
    if (!world) {
        state.SkipWithError("the Level scene does not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        RunnerFrameStep(*world);
        if (++frames == 900 || world->runRecord().levelEnded) {
            state.PauseTiming();
            world = StartOnCourse(drawWork);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RunnerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Next level: the "Level" scene is loaded again while the game context stays.
void BM_LevelSceneReload(benchmark::State& state) {
    auto world = StartLevel();
    if (!world) {
        state.SkipWithError("the Level scene does not load");
        return;
    }
    world->Step(kFrame);
    for (auto _ : state) {
        world->LoadSceneNow("Level");
        world->Step(kFrame);  // the start-up of the new level runs in its first frame
    }
}
BENCHMARK(BM_LevelSceneReload)->Unit(benchmark::kMillisecond);

}  // namespace
