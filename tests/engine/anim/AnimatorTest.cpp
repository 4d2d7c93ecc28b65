/*
 * Drives Animator components through a test world and checks what reaches the scene: transforms,
 * active flags, reflected fields and event calls. Small builders assemble controllers in code, the
 * fixture puts an animator on "Hero" with an "Arm" child, and tests then set parameters and step
 * time. Most clips hold the arm at a known x, so that one number tells which state is playing or
 * how far a blend has come. A controller is shared data while playback belongs to the animator, so
 * clips and transitions are filled in before the first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Records the animation events it receives.
class AnimProbe : public Component {
public:
    // One received event. Ping takes no argument and is recorded with 0.
    struct Call {
        std::string method;
        int arg;
    };
    std::vector<Call> calls;
    float glow = 0;
    // Lets a handler deactivate its own object in the middle of event delivery.
    bool hideSelfOnHit = false;

    void Ping() { calls.push_back({"Ping", 0}); }
    void Hit(int strength) {
        calls.push_back({"Hit", strength});
        if (hideSelfOnHit) gameObject().SetActive(false);
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c.method == method;
        return n;
    }
};
// A Float curve reaches glow through this registration as "AnimProbe.glow", and clip events find
// the two methods by these strings.
ZUVO_COMPONENT(AnimProbe, Component) {
    t.Field("glow", &AnimProbe::glow);
    t.Method("Ping", &AnimProbe::Ping);
    t.Method("Hit", &AnimProbe::Hit);
}

// The path is relative to the animator's object, with "" meaning that object itself. The name
// matters for Float curves, which need "Type.field" to find their target.
AnimationCurve Curve(std::string path, CurveProperty property, std::vector<AnimationKey> keys,
                     std::string name = "") {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = property;
    c.name = std::move(name);
    c.keys = std::move(keys);
    return c;
}

// A clip that holds the "Arm" child at a fixed local x.
AnimationClip HoldX(std::string name, float x, float length = 1, bool loop = true) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    // Both keys are equal, so x does not depend on the clip's time. Any value between two clips' x
    // can then only come from blending, for example 1.5 for an even mix of 1 and 2.
    clip.curves.push_back(
        Curve("Arm", CurveProperty::Position, {{0, Vec3(x, 0, 0)}, {length, Vec3(x, 0, 0)}}));
    return clip;
}

// A state may be left without a clip, which suits layers that are there only for their
// transitions.
AnimatorState State(std::string name, std::string clip = "") {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// With a duration of 0 the switch is complete in the frame that takes it. An empty condition list
// is meant for transitions that leave on exit time alone.
AnimatorTransition Transition(std::string from, std::string to,
                              std::vector<AnimatorCondition> conditions = {}, float duration = 0) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// The value is the parameter's starting value. Triggers are declared without one and start unset.
AnimatorParameter Param(std::string name, AnimatorParameterKind kind, MethodArg value = {}) {
    return {std::move(name), kind, BoundArgument{std::move(value)}};
}

// A one-layer controller with states A (x = 1) and B (x = 2).
std::shared_ptr<AnimatorController> TwoStates(std::vector<AnimatorParameter> params,
                                              std::vector<AnimatorTransition> transitions) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = std::move(params);
    c->clips = {HoldX("ClipA", 1), HoldX("ClipB", 2)};
    // No default state is named, so the layer starts in its first state, A.
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {State("A", "ClipA"), State("B", "ClipB")};
    layer.transitions = std::move(transitions);
    c->layers.push_back(std::move(layer));
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, tw, root, arm. That order is needed here,
    // because root is created in tw's world and arm is created under root.
    AnimatorTest() : root(tw.world.CreateObject("Hero")), arm(tw.world.CreateObject("Arm", &root)) {}

    // The controller is assigned after the component has been added, and the animator picks it up
    // from there. Call this before stepping or asking for a state.
    Animator& Make(std::shared_ptr<AnimatorController> c) {
        auto& a = root.AddComponent<Animator>();
        a.controller = std::move(c);
        return a;
    }
    float ArmX() const { return arm.transform().LocalPosition().x; }

    test::TestWorld tw;
    GameObject& root;
    GameObject& arm;
};

TEST_F(AnimatorTest, TriggerStartsTimedTransitionThatBlendsIntoTarget) {
    // The fade lasts 0.5, long enough to look at its start, middle and end in separate steps.
    auto& a = Make(TwoStates({Param("Run", AnimatorParameterKind::Trigger)},
                             {Transition("A", "B", {{"Run", ConditionMode::If}}, 0.5f)}));
    tw.Frames(3);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_FLOAT_EQ(ArmX(), 1);

    a.SetTrigger("Run");
    // The step that takes the transition only starts the fade; its 0.1 is not counted. The next
    // 0.25 is therefore exactly half of 0.5, giving x = 1.5 rather than 1.7.
    tw.world.Step(0.1f);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_EQ(a.NextStateName(), "B");
    tw.world.Step(0.25f);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_NEAR(ArmX(), 1.5f, 1e-4);  // halfway through the fade
    // The fade reaches 0.25 + 0.3 = 0.55, beyond its 0.5, so the target becomes the current state.
    tw.world.Step(0.3f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_FLOAT_EQ(ArmX(), 2);
}

// One row of the table below. Both values must hold the type that matches kind, since std::get
// throws on any other. The threshold plays no part for If and IfNot.
struct ConditionCase {
    const char* label;
    AnimatorParameterKind kind;
    ConditionMode mode;
    float threshold;
    MethodArg blocked;  // a value that keeps the transition shut
    MethodArg opens;
};

TEST_F(AnimatorTest, ConditionModesOnEachParameterKind) {
    // Greater and Less are strict, so their blocked value is the threshold itself: 0.5 does not
    // open "Greater 0.5", but 0.6 does.
    const ConditionCase cases[] = {
        {"bool If", AnimatorParameterKind::Bool, ConditionMode::If, 0, false, true},
        {"bool IfNot", AnimatorParameterKind::Bool, ConditionMode::IfNot, 0, true, false},
        {"float Greater", AnimatorParameterKind::Float, ConditionMode::Greater, 0.5f, 0.5f, 0.6f},
        {"float Less", AnimatorParameterKind::Float, ConditionMode::Less, 0.5f, 0.5f, 0.4f},
        {"int Greater", AnimatorParameterKind::Int, ConditionMode::Greater, 2, 2, 3},
        {"int Less", AnimatorParameterKind::Int, ConditionMode::Less, 2, 2, 1},
        {"int Equals", AnimatorParameterKind::Int, ConditionMode::Equals, 4, 3, 4},
        {"int NotEquals", AnimatorParameterKind::Int, ConditionMode::NotEquals, 4, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The starting value is the one that blocks, so defaults are covered too.
        auto& a = Make(
            TwoStates({Param("P", c.kind, c.blocked)}, {Transition("A", "B", {{"P", c.mode, c.threshold}})}));
        tw.Frames(2);
        EXPECT_EQ(a.CurrentStateName(), "A");
        // Each kind has its own setter, and a call with the wrong kind would be ignored, so the
        // case picks the one that fits.
        if (c.kind == AnimatorParameterKind::Bool) a.SetBool("P", std::get<bool>(c.opens));
        if (c.kind == AnimatorParameterKind::Float) a.SetFloat("P", std::get<float>(c.opens));
        if (c.kind == AnimatorParameterKind::Int) a.SetInteger("P", std::get<int>(c.opens));
        tw.Frames(1);
        EXPECT_EQ(a.CurrentStateName(), "B");
        // Every case puts a new animator on the same object. The old one has to go first, or two
        // animators would be writing the same arm.
        tw.world.Destroy(a);
        tw.Frames(1);
    }
}

TEST_F(AnimatorTest, ALayerSeesItsParameterChangeWhileAnotherLayersParameterChurns) {
    // Layers skip trying transitions whose parameters kept their values; the tested parameter
    // sits at several places in a long list, past the 64 that have a place of their own.
    for (const int index : {1, 63, 64, 70}) {
        SCOPED_TRACE("parameter " + std::to_string(index));
        std::vector<AnimatorParameter> params;
        // Counting up to and including 70 gives 71 parameters. Index 63 is the last with its own
        // place, 64 is the first beyond, and 70 is the end of the list.
        for (int i = 0; i <= 70; ++i)
            params.push_back(Param("P" + std::to_string(i), AnimatorParameterKind::Float));
        const std::string tested = "P" + std::to_string(index);
        auto c = TwoStates(params, {Transition("A", "B", {{tested, ConditionMode::Greater, 0.5f}})});
        // This layer's transition waits for P0 above 100, while the loop below takes P0 no higher
        // than 2. It keeps being tried but never opens, and without clips its states leave the arm
        // alone.
        c->layers.push_back({"Upper",
                             1,
                             "",
                             {State("Up"), State("Never")},
                             {Transition("Up", "Never", {{"P0", ConditionMode::Greater, 100}})}});
        auto& a = Make(c);
        // P0 changes while the tested parameter stays at 0, so the base layer has settled into
        // skipping its transition before the value it waits for finally moves.
        for (int frame = 0; frame < 3; ++frame) {
            a.SetFloat("P0", static_cast<float>(frame));
            tw.Frames(1);
        }
        EXPECT_EQ(a.CurrentStateName(0), "A");
        a.SetFloat(tested, 1);
        tw.Frames(1);
        EXPECT_EQ(a.CurrentStateName(0), "B");
        // The change meant for the base layer must not carry the upper one along.
        EXPECT_EQ(a.CurrentStateName(1), "Up");
        tw.world.Destroy(a);
        tw.Frames(1);
    }
}

TEST_F(AnimatorTest, TriggerIsUsedUpByOneTransition) {
    // A and B lead to each other on the same trigger: one SetTrigger moves exactly once.
    auto& a = Make(TwoStates({Param("Go", AnimatorParameterKind::Trigger)},
                             {Transition("A", "B", {{"Go", ConditionMode::If}}),
                              Transition("B", "A", {{"Go", ConditionMode::If}})}));
    tw.Frames(1);
    // GetBool also reads triggers, which is how the test sees it pending here and spent
    // afterwards.
    a.SetTrigger("Go");
    EXPECT_TRUE(a.GetBool("Go"));
    // If the trigger survived its first use, the extra frames would bounce the state between A and
    // B. Five is odd, yet the cleared flag checked below rules out repeated use.
    tw.Frames(5);
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_FALSE(a.GetBool("Go"));

    // ResetTrigger takes back a trigger no transition has used yet.
    a.Play("A");
    a.SetTrigger("Go");
    // Taken back before any frame runs, so the transition out of A never sees it.
    a.ResetTrigger("Go");
    tw.Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "A");
}

TEST_F(AnimatorTest, AnyStateTransitionFromEveryStateWithoutRestartingItself) {
    auto c =
        TwoStates({Param("Dead", AnimatorParameterKind::Bool), Param("Go", AnimatorParameterKind::Trigger)},
                  {Transition("A", "B", {{"Go", ConditionMode::If}}),
                   Transition(std::string(kAnyState), "Dead", {{"Dead", ConditionMode::If}})});
    // The extra state reuses ClipA, so the arm cannot tell it from A and the test goes by state
    // names.
    c->layers[0].states.push_back(State("Dead", "ClipA"));
    // Both passes use the same controller with a new animator each, so the second starts from A
    // again with its parameters at their defaults.
    for (bool fromB : {false, true}) {
        SCOPED_TRACE(fromB ? "from B" : "from A");
        auto& a = Make(c);
        tw.Frames(1);
        if (fromB) {
            a.SetTrigger("Go");
            tw.Frames(1);
            ASSERT_EQ(a.CurrentStateName(), "B");
        }
        a.SetBool("Dead", true);
        tw.Frames(1);
        EXPECT_EQ(a.CurrentStateName(), "Dead");
        // Every re-entry would set this time back towards 0. Requiring it to grow over the next
        // frames catches a restart that the state name alone would hide.
        const float t = a.CurrentStateTime();
        tw.Frames(3);
        EXPECT_EQ(a.CurrentStateName(), "Dead");
        EXPECT_GT(a.CurrentStateTime(), t);  // not re-entered every frame while the bool holds
        tw.world.Destroy(a);
        tw.Frames(1);
    }
}

TEST_F(AnimatorTest, ExitTimeLeavesAOneShotStateAtItsEnd) {
    auto t = Transition("A", "B");
    t.hasExitTime = true;
    // Exit time is in clip lengths, not seconds. HoldX clips are 1 long by default, so here the
    // two agree.
    t.exitTime = 1;
    auto c = TwoStates({}, {t});
    c->clips[0].loop = false;
    auto& a = Make(c);
    tw.world.Step(0.9f);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_NEAR(a.CurrentNormalizedTime(), 0.9f, 1e-5);
    // Time reaches 1.05, past the end. The transition has no conditions, so passing the exit point
    // is enough to leave.
    tw.world.Step(0.15f);
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopWaitsForTheConditionInALaterLoop) {
    auto t = Transition("A", "B", {{"Stop", ConditionMode::If}});
    t.hasExitTime = true;
    // On a looping clip this gives an exit point in every loop: 0.5, 1.5, 2.5 and so on.
    t.exitTime = 0.5f;
    auto& a = Make(TwoStates({Param("Stop", AnimatorParameterKind::Bool)}, {t}));
    tw.world.Step(1.1f);  // loop 2, before its exit point
    a.SetBool("Stop", true);
    // At 1.3 the condition holds, but the exit point at 0.5 was passed before it did and does not
    // count any more. The state has to wait for 1.5.
    tw.world.Step(0.2f);
    EXPECT_EQ(a.CurrentStateName(), "A");
    tw.world.Step(0.25f);  // 1.55: past the second loop's exit point
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingSkippedFramesAndEveryLoop) {
    auto& probe = root.AddComponent<AnimProbe>();
    auto c = TwoStates({}, {});
    // The events are listed out of time order on purpose: Ping at 0.25 must still come before Hit
    // at 0.75.
    c->clips[0].events = {{0.75f, "Hit", BoundArgument{3}}, {0.25f, "Ping", {}}};
    auto& a = Make(c);
    for (int i = 0; i < 9; ++i) tw.world.Step(0.1f);  // t = 0.9
    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.calls[0].method, "Ping");
    EXPECT_EQ(probe.calls[1].method, "Hit");
    EXPECT_EQ(probe.calls[1].arg, 3);

    // Time jumps from 0.9 to 2.9, so one step has to deliver the events of several loops, in order
    // and without dropping any.
    tw.world.Step(2.0f);  // one frame over 1.25, 1.75, 2.25, 2.75
    ASSERT_EQ(probe.calls.size(), 6u);
    const char* expected[] = {"Ping", "Hit", "Ping", "Hit"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(probe.calls[2 + i].method, expected[i]) << i;
    EXPECT_EQ(a.CurrentStateName(), "A");
}

TEST_F(AnimatorTest, EventsOfAOneShotClipFireOnceIncludingAtStartAndEnd) {
    auto& probe = root.AddComponent<AnimProbe>();
    auto c = TwoStates({}, {});
    c->clips[0].loop = false;
    c->clips[0].length = 0.5f;
    // Both events lie on the very edges of the clip, where a range check could easily miss one or
    // fire it twice.
    c->clips[0].events = {{0, "Ping", {}}, {0.5f, "Hit", BoundArgument{1}}};
    Make(c);
    // Four times the clip's length, so an event repeated while the last pose is held would show up
    // in the counts.
    tw.Seconds(2);
    EXPECT_EQ(probe.Count("Ping"), 1);
    EXPECT_EQ(probe.Count("Hit"), 1);
}

TEST_F(AnimatorTest, HandlerThatHidesTheObjectEndsTheFramesEvents) {
    auto& probe = root.AddComponent<AnimProbe>();
    probe.hideSelfOnHit = true;
    auto c = TwoStates({}, {});
    c->clips[0].events = {{0.1f, "Hit", BoundArgument{1}}, {0.2f, "Ping", {}}};
    Make(c);
    // One step passes both 0.1 and 0.2. Hit deactivates the object, and the Ping still due in the
    // same step must then be dropped.
    tw.world.Step(0.5f);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].method, "Hit");
}

TEST_F(AnimatorTest, CurvesMoveTurnAndScaleChildrenByPath) {
    GameObject& hand = tw.world.CreateObject("Hand", &arm);
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Wave";
    clip.length = 1;
    // Covers a direct child, the animator's own object and a nested "Arm/Hand". The last curve
    // points at nothing and must be reported without stopping the others.
    clip.curves = {Curve("Arm", CurveProperty::Position, {{0, Vec3(0)}, {1, Vec3(0, 2, 0)}}),
                   Curve("", CurveProperty::Rotation, {{0, Vec3(0)}, {1, Vec3(0, 90, 0)}}),
                   Curve("Arm/Hand", CurveProperty::Scale, {{0, Vec3(1)}, {1, Vec3(3)}}),
                   Curve("Missing/Child", CurveProperty::Position, {{0, Vec3(5)}})};
    c->clips = {clip};
    c->layers.push_back({"Base", 1, "", {State("Wave", "Wave")}, {}});
    Make(c);
    // Reports go to stderr, so the capture has to surround the step in which the unresolved path
    // is met.
    testing::internal::CaptureStderr();
    tw.world.Step(0.5f);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Missing/Child"), std::string::npos);

    // Halfway between keys: y goes 0 to 2 and gives 1, and scale goes 1 to 3 and gives 2. The turn
    // goes 0 to 90 degrees, so forward lies 45 degrees from +z towards +x.
    EXPECT_NEAR(arm.transform().LocalPosition().y, 1, 1e-5);
    EXPECT_NEAR(hand.transform().LocalScale().x, 2, 1e-5);
    const Vec3 fwd = root.transform().Forward();
    EXPECT_NEAR(fwd.x, std::sin(glm::radians(45.0f)), 1e-4);
    EXPECT_NEAR(fwd.z, std::cos(glm::radians(45.0f)), 1e-4);
    tw.world.Step(5);  // one-shot: holds the last key
    EXPECT_NEAR(arm.transform().LocalPosition().y, 2, 1e-5);
}

TEST_F(AnimatorTest, AHeldPoseStaysPutYetWinsBackWhatOtherCodeChanged) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Lean";
    clip.length = 0.5f;
    clip.loop = true;
    clip.curves = {Curve("Arm", CurveProperty::Rotation, {{0, Vec3(0, -12, 7)}, {0.5f, Vec3(0, -12, 7)}}),
                   Curve("Arm", CurveProperty::Position, {{0, Vec3(3, 0, 0)}, {0.5f, Vec3(3, 0, 0)}})};
    c->clips = {clip};
    c->layers.push_back({"Base", 1, "", {State("Lean", "Lean")}, {}});
    Make(c);
    tw.Frames(2);
    const Quat lean = arm.transform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(lean, EulerDegrees(Vec3(0, -12, 7)))), 1, 1e-6);
    // Nothing moved, so the arm and what hangs below it are not marked as moved.
    arm.transform().Position();
    // Taken once the pose has settled. An animator that rewrote an unchanged pose would raise this
    // number, and with it the work for everything below the arm.
    const auto version = arm.transform().PoseVersion();
    tw.Frames(3);
    EXPECT_EQ(arm.transform().PoseVersion(), version);

    // Skipping unchanged writes must depend on what the transform holds now, not on what the
    // animator wrote last. Otherwise this outside change would stay in place.
    arm.transform().SetLocalRotation(Quat(1, 0, 0, 0));
    arm.transform().SetLocalPosition(Vec3(0));
    tw.Frames(1);
    EXPECT_EQ(arm.transform().LocalRotation(), lean);
    EXPECT_FLOAT_EQ(ArmX(), 3);
}

TEST_F(AnimatorTest, ActiveFloatAndStepCurves) {
    GameObject& fx = tw.world.CreateObject("Fx", &root);
    auto& group = root.AddComponent<CanvasGroup>();
    auto& probe = fx.AddComponent<AnimProbe>();
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Show";
    clip.length = 1;
    // The Active curve switches Fx off at first, while another curve drives a field on the same
    // object. The glow check below shows that the field is still written while Fx is inactive.
    clip.curves = {Curve("Fx", CurveProperty::Active, {{0, Vec3(0)}, {0.5f, Vec3(1)}}),
                   Curve("", CurveProperty::Float, {{0, Vec3(0)}, {1, Vec3(1)}}, "CanvasGroup.alpha"),
                   Curve("Fx", CurveProperty::Float, {{0, Vec3(0)}, {1, Vec3(10)}}, "AnimProbe.glow")};
    auto step =
        Curve("Arm", CurveProperty::Position, {{0, Vec3(0)}, {0.5f, Vec3(4, 0, 0)}, {1, Vec3(8, 0, 0)}});
    // Without this flag x at 0.25 would be blended to 2. Stepped, it stays at 0 until the key at
    // 0.5.
    step.step = true;
    clip.curves.push_back(step);
    c->clips = {clip};
    c->layers.push_back({"Base", 1, "", {State("Show", "Show")}, {}});
    Make(c);
    tw.world.Step(0.25f);
    EXPECT_FALSE(fx.ActiveSelf());
    EXPECT_NEAR(group.alpha, 0.25f, 1e-5);
    EXPECT_NEAR(probe.glow, 2.5f, 1e-4);  // reflected float field
    EXPECT_FLOAT_EQ(ArmX(), 0);           // stepped: holds the earlier key
    // Time is now 0.75, past the middle keys: Fx becomes active, and the stepped curve reads 4
    // instead of a blend towards 8.
    tw.world.Step(0.5f);
    EXPECT_TRUE(fx.ActiveSelf());
    EXPECT_NEAR(group.alpha, 0.75f, 1e-5);
    EXPECT_FLOAT_EQ(ArmX(), 4);
}

TEST_F(AnimatorTest, OverrideSetSwapsAClipPerInstance) {
    auto c = TwoStates({}, {});
    // No state plays Kick. It sits in the controller only so that an override can name it.
    c->clips.push_back(HoldX("Kick", 7));
    GameObject& other = tw.world.CreateObject("Other");
    GameObject& otherArm = tw.world.CreateObject("Arm", &other);
    // A second animator on the same controller without overrides. Its arm staying at 1 shows that
    // a swap does not leak into the shared asset.
    auto& plain = other.AddComponent<Animator>();
    plain.controller = c;
    auto& a = Make(c);
    a.clipOverrides.push_back({"ClipA", "Kick"});
    tw.Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 7);
    EXPECT_FLOAT_EQ(otherArm.transform().LocalPosition().x, 1);

    // An instance clip, swapped in while playing.
    auto punch = std::make_shared<AnimationClip>(HoldX("Punch", 9));
    a.clips.push_back(punch);
    // The key is the clip's name in the controller, so this replaces the earlier swap to Kick.
    // Punch is found in the animator's own clip list.
    a.SetClipOverride("ClipA", "Punch");
    tw.Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 9);
    a.ClearClipOverrides();
    tw.Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 1);
}

TEST_F(AnimatorTest, SpeedZeroFreezesPoseEventsAndTransitions) {
    auto& probe = root.AddComponent<AnimProbe>();
    auto c = TwoStates({Param("Go", AnimatorParameterKind::Trigger)},
                       {Transition("A", "B", {{"Go", ConditionMode::If}}, 1)});
    AnimationClip& ramp = c->clips[0];
    // A ramp instead of a held pose, because a frozen clock would not show on a constant curve.
    ramp.curves = {Curve("Arm", CurveProperty::Position, {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}})};
    ramp.events = {{0.5f, "Ping", {}}};
    auto& a = Make(c);
    tw.world.Step(0.2f);
    a.SetTrigger("Go");
    tw.world.Step(0.1f);
    ASSERT_TRUE(a.IsInTransition());
    const float x = ArmX();
    // Freezing in the middle of the fade, with Ping at 0.5 still ahead, checks pose, transition
    // and events together.
    a.speed = 0;
    tw.Seconds(2);
    EXPECT_FLOAT_EQ(ArmX(), x);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(probe.Count("Ping"), 0);
    // A step of 0.5 at speed 2 advances the fade by 1, its full duration. At normal speed it would
    // be only halfway.
    a.speed = 2;  // speed also scales the transition's clock
    tw.world.Step(0.5f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTimeScaleIsZero) {
    auto c = TwoStates({}, {});
    // The ramp of 10 over 1 makes elapsed time visible in the pose: 0.5 puts the arm at x = 5.
    c->clips[0].curves = {Curve("Arm", CurveProperty::Position, {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}})};
    auto& scaled = Make(c);
    GameObject& menu = tw.world.CreateObject("Menu");
    GameObject& menuArm = tw.world.CreateObject("Arm", &menu);
    auto& unscaled = menu.AddComponent<Animator>();
    unscaled.controller = c;
    unscaled.updateMode = AnimUpdateMode::UnscaledTime;
    // Both animators get the same step, so the update mode alone decides which of them moves.
    tw.world.time().SetTimeScale(0);
    tw.world.Step(0.5f);
    EXPECT_FLOAT_EQ(scaled.CurrentStateTime(), 0);
    EXPECT_NEAR(unscaled.CurrentStateTime(), 0.5f, 1e-6);
    EXPECT_NEAR(menuArm.transform().LocalPosition().x, 5, 1e-4);
}

TEST_F(AnimatorTest, UpperLayerBlendsOverTheBaseByItsWeight) {
    auto c = TwoStates({}, {});
    // The weight of 0.25 moves the result a quarter of the way from the base to this layer: 1 + (2
    // - 1) * 0.25 = 1.25. At weight 1 the base no longer shows.
    c->layers.push_back({"Upper", 0.25f, "", {State("Up", "ClipB")}, {}});  // x = 2 over x = 1
    auto& a = Make(c);
    EXPECT_EQ(a.LayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.25f);
    tw.Frames(1);
    EXPECT_NEAR(ArmX(), 1.25f, 1e-5);
    a.SetLayerWeight(1, 1);
    tw.Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 2);
}

TEST_F(AnimatorTest, PlayAndCrossFadeJumpToStates) {
    auto c = TwoStates({}, {});
    c->clips[1].curves[0].keys = {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}};
    auto& a = Make(c);
    tw.Frames(1);
    // The last argument is a starting point in clip lengths. The state changes at once, without a
    // step, and the next 0.1 brings the ramp to 0.6, so x = 6.
    a.Play("B", 0, 0.5f);
    EXPECT_EQ(a.CurrentStateName(), "B");
    tw.world.Step(0.1f);
    EXPECT_NEAR(ArmX(), 6, 1e-4);

    // Unlike a transition opened by a condition, this fade already advances in the step after the
    // call: 0.2 leaves it halfway, and 0.2 + 0.3 goes past 0.4.
    a.CrossFade("A", 0.4f);
    tw.world.Step(0.2f);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.NextStateName(), "A");
    tw.world.Step(0.3f);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_FLOAT_EQ(ArmX(), 1);
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredWithOneLine) {
    auto& a = Make(TwoStates({Param("Speed", AnimatorParameterKind::Float)}, {}));
    testing::internal::CaptureStderr();
    // Repeating the same unknown name, here and in GetBool below, must not add lines. Three are
    // expected in all: "Nope", the wrong kind for "Speed", and "Nowhere".
    a.SetTrigger("Nope");
    a.SetTrigger("Nope");
    a.SetBool("Speed", true);  // wrong kind
    a.Play("Nowhere");
    EXPECT_FALSE(a.GetBool("Nope"));
    const std::string log = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& s) {
        int n = 0;
        for (size_t at = log.find(s); at != std::string::npos; at = log.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\n"), 3) << log;
    EXPECT_EQ(count("\"Nope\""), 1);
    EXPECT_EQ(count("Hero"), 3);  // names the object
    // None of the ignored calls may have disturbed playback.
    EXPECT_EQ(a.CurrentStateName(), "A");
}

TEST_F(AnimatorTest, ReEnablingRestartsUnlessStateIsKept) {
    auto& a = Make(TwoStates({Param("Go", AnimatorParameterKind::Trigger)},
                             {Transition("A", "B", {{"Go", ConditionMode::If}})}));
    tw.Frames(1);
    a.SetTrigger("Go");
    tw.Frames(1);
    ASSERT_EQ(a.CurrentStateName(), "B");
    // No frame runs between the two calls, so the restart has to be visible as soon as the object
    // is active again.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "A");

    // From here on the state must survive. This half switches the component rather than the
    // object, with frames passing while it is off.
    a.keepStateOnDisable = true;
    a.SetTrigger("Go");
    tw.Frames(1);
    a.SetEnabled(false);
    tw.Frames(2);
    a.SetEnabled(true);
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, CopyOfAnObjectAnimatesItsOwnChildrenFromTheStart) {
    auto& a = Make(TwoStates({Param("Go", AnimatorParameterKind::Trigger)},
                             {Transition("A", "B", {{"Go", ConditionMode::If}})}));
    a.speed = 2;
    tw.Frames(1);
    a.SetTrigger("Go");
    tw.Frames(1);
    ASSERT_EQ(a.CurrentStateName(), "B");

    // The copy is made while the original is in B. Settings such as controller and speed come
    // along, but playback does not.
    GameObject& copy = tw.world.Instantiate(root);
    auto* b = copy.GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller, a.controller);
    EXPECT_FLOAT_EQ(b->speed, 2);
    tw.Frames(1);
    EXPECT_EQ(b->CurrentStateName(), "A");
    // The two arms differ, so the copy has bound its curves to its own child and not to the
    // original's.
    EXPECT_FLOAT_EQ(copy.transform().Find("Arm")->LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(ArmX(), 2);
}

// Animators run in creation order whatever order they were enabled in.
class OrderProbe : public Component {
public:
    // Shared by every probe, because the order across objects is what matters. Being static, it
    // outlives a world and is cleared before use.
    static inline std::vector<std::string> log;
    void Mark() { log.push_back(gameObject().Name()); }
};
ZUVO_COMPONENT(OrderProbe, Component) {
    t.Method("Mark", &OrderProbe::Mark);
}

TEST(AnimationSystem, RunsAnimatorsInCreationOrder) {
    World world;
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Tick";
    clip.length = 1;
    clip.loop = true;
    clip.events = {{0.5f, "Mark", {}}};
    c->clips = {clip};
    c->layers.push_back({"Base", 1, "", {State("Tick", "Tick")}, {}});
    std::vector<Animator*> animators;
    for (const char* name : {"First", "Second", "Third"}) {
        GameObject& go = world.CreateObject(name);
        go.AddComponent<OrderProbe>();
        auto& a = go.AddComponent<Animator>();
        a.controller = c;
        animators.push_back(&a);
    }
    // Switching the first animator off and on would put it last if the system simply kept the
    // order of enabling.
    animators[0]->SetEnabled(false);
    animators[0]->SetEnabled(true);
    // Calling this again for the same world gives access to the animation system already at work
    // there, as the later count shows.
    EXPECT_EQ(EnableAnimation(world).AnimatorCount(), 3u);
    OrderProbe::log.clear();
    // A single step carries all three clips over their event at 0.5, so each object logs its name
    // once, in update order.
    world.Step(0.6f);
    EXPECT_EQ(OrderProbe::log, (std::vector<std::string>{"First", "Second", "Third"}));

    // Destroying the object must also take its animator off the system's list, here from the
    // middle. The short step gives the removal time to happen.
    world.Destroy(animators[1]->gameObject());
    world.Step(0.01f);
    EXPECT_EQ(EnableAnimation(world).AnimatorCount(), 2u);
}

}  // namespace
