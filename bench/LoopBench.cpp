// Frame-loop cost per live component, and loading a content file of 1,000 objects.

#include <benchmark/benchmark.h>

#include "engine/content/ContentLoader.h"
#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

using namespace engine;

namespace {

// The empty override leaves only the loop's own cost of reaching and calling each component.
class EmptyFrame : public Component {
public:
    void Frame() override {}
};

// Holds a float, an int, a vector and an object reference, so loading it goes through four kinds
// of field.
class Marker : public Component {
public:
    float speed = 0;
    int count = 0;
    Vec3 offset{0, 0, 0};
    Ref<GameObject> target;
};
// These names must match the keys that ThousandObjects writes for each component.
ZUVO_COMPONENT(Marker, Component) {
    t.Field("speed", &Marker::speed);
    t.Field("count", &Marker::count);
    t.Field("offset", &Marker::offset);
    t.Field("target", &Marker::target);
}

void BM_FramePerComponent(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("O").AddComponent<EmptyFrame>();
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    // The rate is components per second over all iterations; inverting it gives seconds per
    // component. A step of 50 us over 10,000 components comes out as 5 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Values vary with i: object 400 stands at (400, 0, 800), turned 40 degrees. Every target names
// Obj0, even the one in Obj0 itself, so each object brings a reference to resolve.
Json ThousandObjects() {
    Json roots = Json::array();
    for (int i = 0; i < 1000; ++i) {
        Json obj = {{"name", "Obj" + std::to_string(i)},
                    {"transform", {{"position", {i, 0, i * 2}}, {"rotation", {0, i % 360, 0}}}},
                    {"components",
                     Json::array({{{"type", "Marker"},
                                   {"speed", 1.5},
                                   {"count", i},
                                   {"offset", {1, 2, 3}},
                                   {"target", {{"ref", "Obj0"}}}}})}};
        roots.push_back(obj);
    }
    return roots;
}

// The JSON tree is built once, before the loop, so only turning it into objects is timed.
void BM_LoadThousandObjects(benchmark::State& state) {
    World world;
    const Json roots = ThousandObjects();
    ContentLoader loader(world.assets());
    std::vector<ContentError> errors;
    for (auto _ : state) {
        auto built = loader.Build(roots, "bench.json", world.StagingScene(), errors);
        benchmark::DoNotOptimize(built);
        state.PauseTiming();
        // Empties the staging scene after each build; otherwise objects would pile up from one
        // iteration to the next. The timer is paused, so the removal is not counted.
        world.StagingScene().DiscardRootsFrom(0);
        state.ResumeTiming();
    }
    // Errors gather over all iterations and are looked at once, outside the timing; the first one
    // fails the benchmark.
    if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
}
BENCHMARK(BM_LoadThousandObjects)->Unit(benchmark::kMillisecond);

// The same load starting from text, so the gap to BM_LoadThousandObjects is roughly the price of
// parsing.
void BM_ParseAndLoadThousandObjects(benchmark::State& state) {
    World world;
    const std::string text = ThousandObjects().dump();
    ContentLoader loader(world.assets());
    std::vector<ContentError> errors;
    for (auto _ : state) {
        auto built = loader.Build(Json::parse(text), "bench.json", world.StagingScene(), errors);
        benchmark::DoNotOptimize(built);
        state.PauseTiming();
        world.StagingScene().DiscardRootsFrom(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseAndLoadThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
