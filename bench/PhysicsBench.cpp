// Physics step costs: many static trigger volumes crossed by moving kinematic colliders (with
// the callbacks delivered), and a pile of dynamic boxes landing on the ground.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

// Adds enter, stay and exit to one shared total. The pointer starts out null and must be set
// before the first step that can deliver a callback.
class ContactCounter : public Component {
public:
    long* count = nullptr;
    void TriggerEnter(Collider&) override { ++*count; }
    void TriggerStay(Collider&) override { ++*count; }
    void TriggerExit(Collider&) override { ++*count; }
};

constexpr float kStep = Time::kFixedDeltaTime;

// 2,000 trigger boxes on a 50 x 40 grid, 3 apart; 200 kinematic spheres sweeping over it.
struct TriggerField {
    World world;
    std::vector<GameObject*> movers;
    long callbacks = 0;
    int step = 0;

    TriggerField() {
        EnablePhysics(world);
        for (int i = 0; i < 2000; ++i) {
            auto& zone = world.CreateObject("Zone");
            // Zone 123 is column 23 of row 2, at (69, 0, 6). Boxes 2 wide at a spacing of 3 leave
            // gaps of 1, so zones never touch each other.
            zone.transform().SetLocalPosition(
                {static_cast<float>(i % 50) * 3, 0, static_cast<float>(i / 50) * 3});
            auto& box = zone.AddComponent<BoxCollider>();
            box.size = {2, 2, 2};
            box.isTrigger = true;
            zone.AddComponent<ContactCounter>().count = &callbacks;
        }
        for (int i = 0; i < 200; ++i) {
            auto& m = world.CreateObject("Mover");
            // Midway between two neighbouring zones a mover is 0.5 from both and, at radius 0.6,
            // touches both; in the middle of four corners it is about 0.71 away and touches none.
            // Contacts therefore keep starting and ending.
            m.AddComponent<SphereCollider>().radius = 0.6f;
            m.AddComponent<Rigidbody>().isKinematic = true;
            m.AddComponent<ContactCounter>().count = &callbacks;
            movers.push_back(&m);
        }
        // Spreads the movers out before the first step, which would otherwise find all 200 in one
        // spot.
        Move();
        world.Step(kStep);
    }

    // Places every mover from the step count alone, with no random part, so each run follows the
    // same paths. x stays within 5 to 145 and z within 5 to 115, inside the grid's 0 to 147 by 0
    // to 117. The phase per index keeps the movers apart in their sweep.
    void Move() {
        const float t = static_cast<float>(step++) * kStep;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float phase = static_cast<float>(i) * 0.731f;
            const float x = 75 + 70 * std::sin(0.3f * t + phase);
            const float z = 60 + 55 * std::cos(0.23f * t + 1.7f * phase);
            movers[i]->transform().SetPosition({x, 0, z});
        }
    }
};

void BM_TriggerFieldStep(benchmark::State& state) {
    TriggerField field;
    PhysicsWorld& physics = *field.world.FindSystem<PhysicsWorld>();
    size_t contacts = 0;
    std::vector<double> times;
    for (auto _ : state) {
        // Runs before the inner clock starts: the p99 and worst figures cover the step alone,
        // while the benchmark's own time includes the moving.
        field.Move();
        const auto start = std::chrono::steady_clock::now();
        field.world.Step(kStep);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        contacts += physics.TriggerContactCount();
    }
    // Sorting lets the percentile be read by index: with 1,000 samples, p99 is entry 990 and the
    // worst is the last.
    std::sort(times.begin(), times.end());
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    state.counters["callbacks"] =
        benchmark::Counter(static_cast<double>(field.callbacks), benchmark::Counter::kAvgIterations);
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["worst_ms"] = times.back();
}
BENCHMARK(BM_TriggerFieldStep)->Unit(benchmark::kMicrosecond);

// 300 boxes in three layers of 10 x 10 dropped onto a ground box; each run simulates the
// fall, the impacts and the settling (4 s of steps).
void BM_DynamicPileStep(benchmark::State& state) {
    constexpr int kSteps = 200;
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        EnablePhysics(*world);
        auto& ground = world->CreateObject("Ground");
        // The ground box is 1 high, so a centre at -0.5 puts its top at y = 0.
        ground.transform().SetLocalPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {60, 1, 60};
        for (int i = 0; i < 300; ++i) {
            auto& crate = world->CreateObject("Crate");
            const int layer = i / 100;
            // Crate 123 is in layer 1, column 3, row 2, which gives (-2.3, 3.5, -3.6). The extra
            // 0.1 in x for each layer keeps the crates from being stacked exactly above one
            // another.
            crate.transform().SetLocalPosition(
                {static_cast<float>(i % 10) * 1.2f - 6 + 0.1f * static_cast<float>(layer),
                 2.0f + static_cast<float>(layer) * 1.5f, static_cast<float>((i / 10) % 10) * 1.2f - 6});
            // Turns from 0 to 44 degrees, different for neighbours and the same in every run:
            // crate 10 gets 70 % 45 = 25.
            crate.transform().SetLocalEulerAngles({0, static_cast<float>(i * 7 % 45), 0});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>();
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            const auto start = std::chrono::steady_clock::now();
            world->Step(kStep);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // Only the steps add to the total, and the worst step is kept across all iterations,
            // not per pile.
            total += ms;
            worst = std::max(worst, ms);
        }
        state.PauseTiming();
        // Tears the world down while the timer is paused, so unloading does not count as
        // simulation.
        world.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_step"] = total / (static_cast<double>(state.iterations()) * kSteps);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_DynamicPileStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level load and unload: the field's 2,200 colliders join and leave the world.
void BM_TriggerFieldBuildAndUnload(benchmark::State& state) {
    for (auto _ : state) {
        // The constructor also moves the spheres and takes one step, so the figure includes the
        // colliders' first physics step as well as creating them.
        auto field = std::make_unique<TriggerField>();
        field.reset();
    }
}
BENCHMARK(BM_TriggerFieldBuildAndUnload)->Unit(benchmark::kMillisecond);

// Each ray starts at z = -5, in front of the first row, and its length of 200 reaches past the
// last row at 117. x walks from 0 to 149 and starts over, so successive rays go through different
// parts of the field.
void BM_RaycastThroughTriggerField(benchmark::State& state) {
    TriggerField field;
    PhysicsWorld& physics = *field.world.FindSystem<PhysicsWorld>();
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i++ % 150);
        RaycastHit hit;
        hits += physics.Raycast({x, 0, -5}, {0, 0, 1}, 200, Layers::kAllLayers, hit, true) ? 1 : 0;
    }
    // Using the sum keeps the compiler from dropping the raycasts as unused work.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastThroughTriggerField)->Unit(benchmark::kMicrosecond);

}  // namespace
