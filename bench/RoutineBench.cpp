// Scheduler cost per frame with 10,000 routines: all waiting on a long Wait, or all resuming
// every frame.

#include <benchmark/benchmark.h>

#include "engine/loop/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

constexpr int kObjects = 1000;
constexpr int kRoutinesPerObject = 10;

class Host : public Component {};

// The wait is far longer than the game time a run steps through, so the number of waiting routines
// stays the same throughout.
Routine LongWait() {
    co_await Wait(1e6f);
}

// Never ends by itself. It writes through the pointer at each resume, so the counter must live for
// as long as the world is stepped.
Routine EveryFrame(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

void StartWaiting(World& world) {
    for (int i = 0; i < kObjects; ++i) {
        auto& host = world.CreateObject("H").AddComponent<Host>();
        for (int j = 0; j < kRoutinesPerObject; ++j) host.StartRoutine(LongWait());
    }
}

void BM_ResumeFrameWithWaitingRoutines(benchmark::State& state) {
    World world;
    StartWaiting(world);
    world.Step(1.0f / 60);
    // Only the scheduler is called here, without the rest of a frame. The difference from
    // BM_StepWithWaitingRoutines is what the other parts of Step cost.
    for (auto _ : state) world.routines().ResumeFrame();
    state.counters["routines"] = kObjects * kRoutinesPerObject;
}
BENCHMARK(BM_ResumeFrameWithWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_StepWithWaitingRoutines(benchmark::State& state) {
    World world;
    StartWaiting(world);
    // One untimed step keeps the start-up of the new objects out of the measurement.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["routines"] = kObjects * kRoutinesPerObject;
}
BENCHMARK(BM_StepWithWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_StepWithRoutinesResumingEveryFrame(benchmark::State& state) {
    World world;
    int ticks = 0;
    for (int i = 0; i < kObjects; ++i) {
        auto& host = world.CreateObject("H").AddComponent<Host>();
        for (int j = 0; j < kRoutinesPerObject; ++j) host.StartRoutine(EveryFrame(&ticks));
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    // An item is one routine resumed, 10,000 for each step, so the item rate reads as resumes per
    // second.
    state.SetItemsProcessed(state.iterations() * kObjects * kRoutinesPerObject);
}
BENCHMARK(BM_StepWithRoutinesResumingEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
