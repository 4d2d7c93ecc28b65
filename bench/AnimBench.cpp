// Cost of the animation pass: 200 animators, each running a two-state controller whose clips
// move, turn and scale (three curves); and one runner's animator on its shipped controller.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

// One looping second with three curves. Position and scale end on the value they start with, so
// the loop closes without a jump. The rotation ends at turn: 360 comes round to the facing it
// began with, while 10 snaps back to 0 at each wrap.
AnimationClip ThreeCurves(const char* name, float height, float turn) {
    AnimationClip clip;
    clip.name = name;
    clip.length = 1;
    clip.loop = true;
    AnimationCurve pos{
        "", CurveProperty::Position, "", false, {{0, Vec3(0)}, {0.5f, Vec3(0, height, 0)}, {1, Vec3(0)}}};
    AnimationCurve rot{"", CurveProperty::Rotation, "", false, {{0, Vec3(0)}, {1, Vec3(0, turn, 0)}}};
    AnimationCurve scale{
        "Body", CurveProperty::Scale, "", false, {{0, Vec3(1)}, {0.5f, Vec3(1.2f)}, {1, Vec3(1)}}};
    clip.curves = {pos, rot, scale};
    return clip;
}

// Builds the controller by hand, so the crowd benchmarks need no content files. The two
// transitions test the same parameter in opposite ways: whatever Running holds, one of the two
// states is the resting one and the animator does not bounce between them.
std::shared_ptr<AnimatorController> IdleRun() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Running", AnimatorParameterKind::Bool, {}}};
    c->clips = {ThreeCurves("Idle", 0.1f, 10), ThreeCurves("Run", 0.5f, 360)};
    AnimatorLayer layer;
    layer.name = "Base";
    // State and clip share one name here. Transitions and states refer to their targets by string,
    // so a renamed clip has to be renamed in this list and in from and to below.
    for (const char* name : {"Idle", "Run"}) {
        AnimatorState s;
        s.name = name;
        s.clip = name;
        layer.states.push_back(s);
    }
    AnimatorTransition toRun;
    toRun.from = "Idle";
    toRun.to = "Run";
    toRun.conditions = {{"Running", ConditionMode::If, 0}};
    toRun.duration = 0.2f;
    // The copy keeps the 0.2 blend in both directions. The conditions have to be replaced along
    // with the ends, or both transitions would wait for Running to be true.
    AnimatorTransition toIdle = toRun;
    toIdle.from = "Run";
    toIdle.to = "Idle";
    toIdle.conditions = {{"Running", ConditionMode::IfNot, 0}};
    layer.transitions = {toRun, toIdle};
    c->layers.push_back(layer);
    return c;
}

// The animator pointers do not own anything: the components belong to objects in world, and stay
// valid only while those objects live.
struct Crowd {
    World world;
    std::vector<Animator*> animators;

    explicit Crowd(int n) {
        auto controller = IdleRun();
        for (int i = 0; i < n; ++i) {
            GameObject& go = world.CreateObject("Walker");
            // The scale curve names "Body", so each walker needs a child of that name for the
            // third curve to have something to drive.
            world.CreateObject("Body", &go);
            auto& a = go.AddComponent<Animator>();
            a.controller = controller;
            animators.push_back(&a);
        }
        // One step before any timing, so that first-frame work stays out of the measured loop.
        world.Step(1.0f / 60);
    }
};

// Steady play: every animator samples one state.
void BM_AnimatorsSteady(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    AnimationSystem& system = EnableAnimation(crowd.world);
    // Calls the pass directly instead of stepping the world, which leaves the rest of the frame
    // out of the figure.
    for (auto _ : state) system.AfterLateFrame(crowd.world);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsSteady)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every animator flips state every 30 frames, so a share of them always blends two states.
void BM_AnimatorsWithTransitions(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    AnimationSystem& system = EnableAnimation(crowd.world);
    long frame = 0;
    for (auto _ : state) {
        // Adding i sets neighbours in opposite states: at frame 0 the even animators get true and
        // the odd ones false, at frame 30 the reverse. Entries into Run and into Idle are
        // therefore measured together.
        if (frame % 30 == 0)
            for (size_t i = 0; i < crowd.animators.size(); ++i)
                crowd.animators[i]->SetBool("Running", ((frame / 30) + i) % 2 == 0);
        ++frame;
        system.AfterLateFrame(crowd.world);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsWithTransitions)->Arg(200)->Unit(benchmark::kMicrosecond);

// One runner on the course: its shipped controller running (eight bones on the base layer),
// leaning with a swipe that changes every frame, hands empty.
void BM_RunnerAnimator(benchmark::State& state) {
    WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    World world(config);
    std::string error;
    // Nothing is loaded when the content does not open, so both failures end in the one null check
    // below.
    auto controller = world.assets().Open()
                          ? world.assets().Load<AnimatorController>("Anim/RunnerController", &error)
                          : nullptr;
    if (!controller) {
        state.SkipWithError(("the runner's controller does not load: " + error).c_str());
        return;
    }
    GameObject& runner = world.CreateObject("Character");
    GameObject& body = world.CreateObject("Body", &runner);
    GameObject& hips = world.CreateObject("Hips", &body);
    GameObject& spine = world.CreateObject("Spine", &hips);
    world.CreateObject("Head", &spine);
    world.CreateObject("ArmL", &spine);
    GameObject& armR = world.CreateObject("ArmR", &spine);
    world.CreateObject("HandR", &armR);
    world.CreateObject("LegL", &hips);
    world.CreateObject("LegR", &hips);
    auto& animator = runner.AddComponent<Animator>();
    animator.controller = controller;
    animator.SetFloat("Y", 1);  // moving forward, as the swipe control says
    animator.SetTrigger("Run");
    // Half a second of game time lets the blend into Run finish before the check.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    // Another state or an unfinished blend would be different work under the same name, so the
    // benchmark stops rather than report it.
    if (animator.CurrentStateName() != "Run" || animator.IsInTransition()) {
        state.SkipWithError("the runner is not running");
        return;
    }
    AnimationSystem& system = EnableAnimation(world);
    long frame = 0;
    for (auto _ : state) {
        // A full swing takes about 126 frames (2 pi / 0.05), so X differs from one frame to the
        // next.
        animator.SetFloat("X", std::sin(static_cast<float>(frame++) * 0.05f));
        system.AfterLateFrame(world);
    }
}
BENCHMARK(BM_RunnerAnimator)->Unit(benchmark::kNanosecond);

}  // namespace
