/*
 * Times how long a TweenRunner takes to advance 1,000 live tweens by one frame, once for position
 * tweens on root objects and once for local-position tweens on children of a shared parent. Each
 * benchmark fills its own World before the timed loop starts, so creating objects and tweens is
 * not measured. The loop then advances those same tweens again and again, and because they loop
 * endlessly the load stays the same however many iterations run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenRunner.h"

using namespace engine;

// 1,000 live position tweens (endless yoyo, so none finishes) advanced by one frame.
static void BM_TweenRunner_1000PositionTweens(benchmark::State& state) {
    World world;
    TweenRunner& tweens = world.tweens();
    for (int i = 0; i < 1000; ++i) {
        GameObject& obj = world.CreateObject("Coin");
        obj.transform().SetPosition(Vec3(static_cast<float>(i), 0, 0));
        // A half-second leg at 1/60 s per iteration turns round about every 30 iterations, so a
        // run covers both directions.
        tweens.Move(obj.transform(), Vec3(static_cast<float>(i), 1, 0), 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.AdvanceFrame(1.0f / 60, 1.0f / 60);
        // Makes the compiler assume memory is read here, so it cannot drop the writes of the
        // frame.
        benchmark::ClobberMemory();
    }
    // The factor has to match the number of tweens created above for the rate to be per tween.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenRunner_1000PositionTweens)->Unit(benchmark::kMicrosecond);

// The same tweens on local positions of children, the usual case for effects on a prefab.
static void BM_TweenRunner_1000LocalTweensUnderParent(benchmark::State& state) {
    World world;
    TweenRunner& tweens = world.tweens();
    GameObject& root = world.CreateObject("Root");
    for (int i = 0; i < 1000; ++i) {
        GameObject& obj = world.CreateObject("Coin", &root);
        // No ease is set here, unlike above, so the two results differ by more than the parent.
        tweens.MoveLocal(obj.transform(), Vec3(0, 1, 0), 0.5f).SetRelative().SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.AdvanceFrame(1.0f / 60, 1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenRunner_1000LocalTweensUnderParent)->Unit(benchmark::kMicrosecond);
