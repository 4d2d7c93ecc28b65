// Crowds by count: zombies chasing the runner (with and without ragdolls flying), soldiers per
// column of the stack battle, and bullets in flight. Each reports its frame and the cost per
// unit of the crowd; a crowd that stays linear keeps the cost per unit flat as the count grows.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/ScalingSupport.h"
#include "bench/SquadField.h"
#include "bench/ZombieCrowd.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/stackbattle/PoolManager.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieDamageController.h"

namespace {

using Json = nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

// Zombies -------------------------------------------------------------------------------------

constexpr int kFlying = 10;
// Frames per scene before it is built again, so the killed ones are always in the air.
constexpr int kFramesPerZombieScene = 90;

// A runner standing still, `chasing` zombies running at it from 20 to 50 m away (spread evenly
// over the ring) and `flying` just killed and thrown.
std::unique_ptr<engine::World> ZombieCrowd(int chasing, int flying) {
    return bench::ZombieCrowd("zombie-crowd", chasing, flying, 300, [](int i, int count) {
        return bench::RingPlace{static_cast<float>(i) * 2.39996f,
                                20 + 30 * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count))};
    });
}

// Argument 0: zombies chasing; argument 1: ragdolls flying.
void BM_ScaleZombiesChasing(benchmark::State& state) {
    const int chasing = static_cast<int>(state.range(0));
    const int flying = static_cast<int>(state.range(1));
    bench::FrameClock frames;
    std::unique_ptr<engine::World> world;
    int frame = kFramesPerZombieScene;
    for (auto _ : state) {
        if (frame == kFramesPerZombieScene) {
            state.PauseTiming();
            world.reset();
            world = ZombieCrowd(chasing, flying);
            frame = 0;
            state.ResumeTiming();
            if (!world) {
                state.SkipWithError("the zombie crowd does not build");
                return;
            }
        }
        frames.Time([&] { world->Step(kFrame); });
        ++frame;
    }
    bench::ReportPerUnit(state, frames, chasing);
}
BENCHMARK(BM_ScaleZombiesChasing)
    ->ArgsProduct({{30, 120, 480}, {0, kFlying}})
    ->ArgNames({"chasing", "flying"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3 * kFramesPerZombieScene);

// The stack battle -----------------------------------------------------------------------------

// Frames of a running squad; the unit is a soldier, or with bullets a bullet in flight.
void SquadFrames(benchmark::State& state, int perColumn, int bullets) {
    // The battle's registries are per process: one battle at a time.
    auto world = bench::StartSquad(perColumn, bullets);
    if (!world) {
        state.SkipWithError("the squad field does not build");
        return;
    }
    bench::FrameClock frames;
    long inFlight = 0, samples = 0;
    int frame = 0;
    for (auto _ : state) {
        frames.Time([&] { world->Step(kFrame); });
        if (++frame % 30 == 0) {
            inFlight += bench::BulletsInFlight(*world);
            ++samples;
        }
    }
    const double flying = samples ? static_cast<double>(inFlight) / static_cast<double>(samples) : 0;
    bench::ReportPerUnit(state, frames, bullets ? flying : 2.0 * perColumn);
}

// Argument: soldiers per column; their guns hold no bullets, so the soldiers alone are timed.
void BM_ScaleSoldiersPerColumn(benchmark::State& state) {
    SquadFrames(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_ScaleSoldiersPerColumn)
    ->Arg(25)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// Argument: bullets in flight aimed at. A four-bullet gun keeps about its four in the air, so the
// two columns hold one soldier for every eight; the unit is a bullet counted in flight.
void BM_ScaleBulletsInFlight(benchmark::State& state) {
    SquadFrames(state, static_cast<int>(state.range(0)) / 8, 4);
}
BENCHMARK(BM_ScaleBulletsInFlight)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
