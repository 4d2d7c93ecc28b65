// Course things by count: coins on a course (each frame, and each pickup), the money chain the
// runner drags, and spinners turning. Each reports its frame and the cost per unit.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ScalingSupport.h"
#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/player/Collectible.h"
#include "game/player/DollarChild.h"
#include "game/player/ICollectible.h"
#include "game/player/Spin.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Coins ---------------------------------------------------------------------------------------

class CoinCounter final : public engine::Component, public game::ICollectible {
public:
    void CollectibleCrash() override { ++taken; }
    int taken = 0;
};

constexpr float kRunSpeed = 10;     // metres per second
constexpr int kFramesPerRun = 300;  // 50 m: fifty coins taken on either course

// `coins` coins a metre apart along the course, as the courses place them; a runner (a kinematic
// capsule) runs through the first fifty.
struct CoinCourse {
    engine::World world;
    engine::GameObject* runner = nullptr;
    CoinCounter* counter = nullptr;
    int frame = 0;

    explicit CoinCourse(int coins) {
        engine::EnablePhysics(world);
        for (int i = 0; i < coins; ++i) {
            engine::GameObject& coin = world.CreateObject("Coin");
            coin.transform().SetPosition({0, 0.75f, 2.0f + static_cast<float>(i)});
            auto& box = coin.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {0.7f, 0.8f, 0.5f};
            coin.AddComponent<game::Collectible>();
        }
        runner = &world.CreateObject("Runner");
        auto& capsule = runner->AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        runner->AddComponent<engine::Rigidbody>().isKinematic = true;
        counter = &runner->AddComponent<CoinCounter>();
        // Until the first physics step has taken the coins in.
        world.Step(engine::Time::kFixedDeltaTime);
    }
    void Frame() {
        runner->transform().SetPosition({0, 0, kRunSpeed * kFrame * static_cast<float>(++frame)});
        world.Step(kFrame);
    }
};

// Argument: coins on the course. Reports the frame per coin on the course and, apart, what a
// frame with a pickup costs more than one without.
void BM_ScaleCoinsOnCourse(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    bench::FrameClock all, without;
    double withPickup = 0;
    int pickups = 0;
    std::unique_ptr<CoinCourse> course;
    for (auto _ : state) {
        if (!course || course->frame == kFramesPerRun) {
            state.PauseTiming();
            course.reset();
            course = std::make_unique<CoinCourse>(coins);
            state.ResumeTiming();
        }
        const int before = course->counter->taken;
        const double us = all.Time([&] { course->Frame(); });
        if (course->counter->taken > before) {
            withPickup += us;
            pickups += course->counter->taken - before;
        } else {
            without.Add(us);
        }
    }
    bench::ReportPerUnit(state, without, coins);
    const double baseline = state.counters["frame_us"];
    state.counters["pickups"] = pickups;
    state.counters["perPickup_us"] = pickups ? withPickup / pickups - baseline : 0;
}
BENCHMARK(BM_ScaleCoinsOnCourse)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3 * kFramesPerRun);

// The money chain -----------------------------------------------------------------------------

constexpr float kCourseLength = 1000;

// A long winding course, a head running along it and `length` links a metre apart behind it.
struct Chain {
    engine::World world;

    explicit Chain(int length) {
        auto& path = world.CreateObject("Course").AddComponent<engine::SplinePath>();
        for (int i = 0; i <= 20; ++i)
            path.points.push_back({(i % 2 ? 4.0f : -4.0f), 0, kCourseLength * static_cast<float>(i) / 20});
        engine::GameObject& head = world.CreateObject("Engine");
        auto& front = head.AddComponent<engine::SplineFollower>();
        front.spline = &path;
        front.followSpeed = kRunSpeed;
        front.startPosition = 0.25;
        engine::SplineFollower* ahead = &front;
        for (int i = 0; i < length; ++i) {
            engine::GameObject& element = world.CreateObject("Roll");
            auto& follower = element.AddComponent<engine::SplineFollower>();
            follower.spline = &path;
            follower.startPosition = 0.25 - (i + 1) / kCourseLength;
            auto& link = element.AddComponent<game::DollarChild>();
            link.offset = 1.0 / kCourseLength;
            link.front = ahead;
            world.CreateObject("Spinner", &element).AddComponent<game::Spin>().speed = {0, 90, 0};
            ahead = &follower;
        }
        world.Step(kFrame);
    }
};

// Argument: links in the chain.
void BM_ScaleMoneyChain(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    Chain chain(length);
    bench::FrameClock frames;
    for (auto _ : state) frames.Time([&] { chain.world.Step(kFrame); });
    bench::ReportPerUnit(state, frames, length);
}
BENCHMARK(BM_ScaleMoneyChain)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Spinners ------------------------------------------------------------------------------------

// Argument: spinners on the course (coins, rolls and gems each carry one).
void BM_ScaleSpinners(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& spinner = world.CreateObject("Spinner");
        spinner.transform().SetPosition({0, 0.75f, static_cast<float>(i)});
        spinner.AddComponent<game::Spin>().speed = {0, 150, 0};
    }
    world.Step(kFrame);
    bench::FrameClock frames;
    for (auto _ : state) frames.Time([&] { world.Step(kFrame); });
    bench::ReportPerUnit(state, frames, count);
}
BENCHMARK(BM_ScaleSpinners)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
