// The heaviest runner course played by the bot from start to finish, the frames of that run,
// and a stage-end script firing fifty actions.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/LevelPlace.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "game/bot/Bot.h"
#include "game/level/LevelSelection.h"
#include "game/scripting/EventingScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr int kHeaviestAsset = 6;  // Lv6: the most pickups, hazards and pieces of gap and water

// The bot plays inside the frame, as an input source; its own share is timed apart so the
// frame figures are the game's.
class TimedSource final : public engine::InputSource {
public:
    explicit TimedSource(std::unique_ptr<engine::InputSource> inner) : inner_(std::move(inner)) {}
    void Poll(engine::World& world, engine::Input& input) override {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench::ThreadCpuSeconds();
        inner_->Poll(world, input);
        lastCpu = bench::ThreadCpuSeconds() - cpuStart;
        last = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool Finished() const override { return inner_->Finished(); }
    double last = 0, lastCpu = 0;

private:
    std::unique_ptr<engine::InputSource> inner_;
};

std::unique_ptr<engine::World> StartHeaviestLevel(TimedSource*& timed) {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    config.dataDir = bench::FreshDataDir("mech");
    auto world = std::make_unique<engine::World>(config);
    if (!world->assets().Open()) return nullptr;
    if (!game::SelectLevel(*world, bench::PlaceOf(kHeaviestAsset)).empty() || !world->LoadSceneNow("Level"))
        return nullptr;
    auto bot = std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr);
    bot->keepPlaying = [] { return false; };
    auto source = std::make_unique<TimedSource>(std::move(bot));
    timed = source.get();
    world->input().SetSource(std::move(source));
    return world;
}

// Start to finish; every frame is timed, so the same run gives the frame figures. Loading the
// level is not counted, nor the bot's own thinking (reported apart).
void BM_HeaviestRunnerLevelToEnd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, botSeconds = 0, cpuSeconds = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        TimedSource* timed = nullptr;
        auto world = StartHeaviestLevel(timed);
        if (!world) {
            state.SkipWithError("the level does not load");
            return;
        }
        state.ResumeTiming();
        while (!world->runRecord().levelEnded && world->time().GameTime() < 600) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::ThreadCpuSeconds();
            world->Step(kFrame);
            cpuSeconds += bench::ThreadCpuSeconds() - cpuStart - timed->lastCpu;
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            wallSeconds += took - timed->last;
            botSeconds += timed->last;
            frames.push_back(took - timed->last);
        }
        gameSeconds += world->time().GameTime();
        if (world->runRecord().outcome != "completed")
            state.SkipWithError("the bot did not finish the level");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) {
        return frames.empty() ? 0 : frames[static_cast<size_t>(q * (frames.size() - 1))];
    };
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["frameCpuMean_us"] = cpuSeconds / static_cast<double>(frames.size()) * 1e6;
    state.counters["gameSecondsPerCpuSecond"] = gameSeconds / cpuSeconds;
    state.counters["botPerFrame_us"] = botSeconds / static_cast<double>(frames.size()) * 1e6;
    state.counters["frameMedian_us"] = at(0.5) * 1e6;
    state.counters["frameP99_us"] = at(0.99) * 1e6;
    state.counters["framesPerRun"] =
        static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeaviestRunnerLevelToEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// Stage-end scripts of fifty actions each: one shows 25 objects and hides 25 others, the other
// undoes it, so every fire changes fifty objects. Two fires per iteration.
void BM_StageEndScriptFiftyActions(benchmark::State& state) {
    engine::World world;
    auto& show = world.CreateObject("Show").AddComponent<game::EventingScript>();
    auto& undo = world.CreateObject("Undo").AddComponent<game::EventingScript>();
    for (int i = 0; i < 25; ++i) {
        engine::GameObject& a = world.CreateObject("A" + std::to_string(i));
        engine::GameObject& b = world.CreateObject("B" + std::to_string(i));
        a.SetActive(false);
        show.eventing.activateObjects.emplace_back(&a);
        show.eventing.deactivateObjects.emplace_back(&b);
        undo.eventing.activateObjects.emplace_back(&b);
        undo.eventing.deactivateObjects.emplace_back(&a);
    }
    world.Step(kFrame);
    for (auto _ : state) {
        show.ExecuteEvents();
        undo.ExecuteEvents();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_StageEndScriptFiftyActions)->Unit(benchmark::kMicrosecond);

}  // namespace
