/*
 * Checks tweens, which carry a value from a start to an end over time, and the runner that
 * advances them. The first fixture drives a bare runner by hand on plain variables, so timing,
 * loops, kills, callbacks and ownership can be checked frame by frame. The second uses the runner
 * belonging to a World, where stepping the world supplies frame, unscaled or physics time and the
 * targets are transforms that may be destroyed. Handles returned by the runner are used well after
 * their tweens have finished, and must then report them inactive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenRunner.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectVec(const Vec3& got, const Vec3& want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Where +z points after turning by degrees about +y.
Vec3 YawForward(float degrees) {
    const float r = glm::radians(degrees);
    // Yaw 0 gives +z and 90 gives +x, so a turn the wrong way shows up as a change of sign in x.
    return Vec3(std::sin(r), 0, std::cos(r));
}

// A plain value tweened straight on a runner, advanced by hand with exact binary fractions.
class AccessorTween : public ::testing::Test {
protected:
    // The setter also counts its calls, so tests can tell a tween that writes nothing from one
    // that writes the same value again.
    Tween Linear(float end, float duration) {
        return runner.To([this] { return value; }, [this](float v) { value = v, ++sets; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // 0.125 has no rounding error in binary: eight frames make exactly 1 s, and a tween ends on
    // the expected frame rather than one later.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) runner.AdvanceFrame(dt, dt);
    }
    TweenRunner runner;
    float value = 0;
    int sets = 0;
};

TEST_F(AccessorTween, RunsFromTheStartValueToTheEndAndCompletesOnce) {
    int completed = 0;
    Tween t = Linear(4, 1).OnComplete([&] { ++completed; });
    value = 2;  // read when the tween starts, not when it is made
    Frames(4);
    // Halfway from 2 to 4; a start read when the tween was made would give 2 here.
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(t.IsActive());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(4);
    EXPECT_EQ(completed, 1);
    // Eight running frames make eight writes, with none at creation and none after completion.
    EXPECT_EQ(sets, 8);
}

TEST_F(AccessorTween, DefaultEaseIsOutQuad) {
    // The Linear helper is not used because it would replace the default ease; OutQuad gives 1 -
    // 0.5 * 0.5 = 0.75 at the middle.
    runner.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(AccessorTween, DelayWaitsThenCarriesTheRemainder) {
    Linear(1, 1).SetDelay(0.3f);
    Frames(2);  // 0.25 s: still waiting
    EXPECT_EQ(sets, 0);
    value = 0.5f;  // the start value is read after the delay
    Frames(1);     // 0.375 s: 0.075 s into the tween
    // The 0.075 s left over from the delay counts towards the tween, so the value is already
    // 0.5375 in the frame that ends the wait.
    EXPECT_NEAR(value, 0.5f + 0.5f * 0.075f, 1e-5f);
}

TEST_F(AccessorTween, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        // Four frames make one cycle, so 6 frames are one full cycle and half of the next.
        int frames;  // of 0.125 s, tween of 0.5 s from 0 to 1
        float want;
        bool active;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 6, 0.5f, true},  // second cycle, halfway
        {LoopType::Yoyo, 3, 6, 0.5f, true},     // second cycle runs back
        {LoopType::Yoyo, 3, 5, 0.75f, true},    // back a quarter
        {LoopType::Restart, 2, 8, 1, false},    // ends at the end
        {LoopType::Yoyo, 2, 8, 0, false},       // an even yoyo ends at the start
        {LoopType::Yoyo, 3, 12, 1, false},
        {LoopType::Yoyo, -1, 4 * 100 + 1, 0.25f, true},  // forever: cycle 100 runs forward
        {LoopType::Yoyo, -1, 4 * 101 + 1, 0.75f, true},  // cycle 101 runs back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " frames " << c.frames);
        // Each case gets its own runner and value, so no tween from an earlier case is still
        // running.
        TweenRunner r;
        float v = 0;
        Tween t = r.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type);
        for (int i = 0; i < c.frames; ++i) r.AdvanceFrame(0.125f, 0.125f);
        EXPECT_NEAR(v, c.want, 1e-5f);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(AccessorTween, ALongFrameCompletesInOneUpdate) {
    int completed = 0;
    Linear(1, 0.5f).SetLoops(3).OnComplete([&] { ++completed; });
    // A single 10 s frame passes all three cycles of 0.5 s; completion is reported once for the
    // whole tween, not once per cycle.
    Frames(1, 10);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(AccessorTween, KillStopsAndKillCompleteJumpsToTheEnd) {
    int completed = 0;
    Tween a = Linear(1, 1).OnComplete([&] { ++completed; });
    Frames(2);
    a.Kill();
    Frames(8);
    // Two frames of 0.125 s had reached 0.25; a plain Kill leaves the value there and skips the
    // callback.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completed, 0);

    float other = 5;
    Tween b = runner.To([&] { return other; }, [&](float v) { other = v; }, 9.0f, 1).OnComplete([&] {
        ++completed;
    });
    b.Kill(true);  // before its first update: it still reads its start and lands on the end
    EXPECT_FLOAT_EQ(other, 9);
    EXPECT_EQ(completed, 1);
    // The handle now refers to a finished tween, so killing it again must not repeat the callback.
    b.Kill(true);
    EXPECT_EQ(completed, 1);
}

TEST_F(AccessorTween, CallbacksMayKillAndCreateTweens) {
    std::vector<int> order;
    float second = 0, third = 0;
    Tween other = runner.FromTo<float>([&](float v) { second = v; }, 0, 1, 10);
    // Declared before it is assigned so that the callback can capture it by reference; by the time
    // the callback runs it holds the handle.
    Tween self;
    self = Linear(1, 0.25f).OnComplete([&] {
        order.push_back(1);
        self.Kill(true);  // already finished: nothing happens
        other.Kill();
        // This adds a tween while the runner is in the middle of advancing, so the runner must
        // cope with its collection growing during the walk.
        runner.FromTo<float>([&](float v) { third = v; }, 0, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back(2);
        });
    });
    Frames(2);  // the first completes; the new one waits for the next advance
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(third, 0);
    EXPECT_FALSE(other.IsActive());
    // Whatever the killed tween had reached by now must stay unchanged in the frames that follow.
    const float frozen = second;
    Frames(1);
    // The new tween has had one frame, 0.125 of its 0.25 s. Had it also been advanced in the frame
    // that made it, it would be finished.
    EXPECT_FLOAT_EQ(third, 0.5f);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, frozen);
}

TEST_F(AccessorTween, HandlesStayValidWhileFinishedTweensAreSwept) {
    std::vector<Tween> shortOnes;
    // At 0.1 s these finish in the first 0.125 s frame, leaving many dead entries ahead of the
    // long tween for the runner to clear out.
    for (int i = 0; i < 200; ++i) shortOnes.push_back(runner.FromTo<float>([](float) {}, 0, 1, 0.1f));
    Tween longOne = Linear(1, 10);
    Frames(2);
    for (const Tween& t : shortOnes) EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(longOne.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 1);
    // The handle was made before the sweep and must still reach its own tween afterwards, even if
    // the entries have moved.
    longOne.Kill(true);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(AccessorTween, OwnedTweensDieWithTheirOwner) {
    int completed = 0;
    Color tint(1, 0, 0, 1);
    auto owner = std::make_unique<Object>();
    Tween fade = runner
                     .FadeTo(
                         *owner, [&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 1)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completed; });
    Frames(4);
    EXPECT_EQ(tint, Color(1, 0, 0, 0.5f));  // only alpha moves
    // Destroying the owner is enough to make the handle inactive at once; no frame runs before the
    // check.
    owner.reset();
    EXPECT_FALSE(fade.IsActive());
    Frames(8);
    EXPECT_EQ(tint, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(AccessorTween, RelativeAddsToTheStart) {
    value = 10;
    // A relative end is an offset from the start: 10 + (-4) = 6.
    Linear(-4, 1).SetRelative();
    Frames(8);
    EXPECT_FLOAT_EQ(value, 6);
}

TEST_F(AccessorTween, VectorAndColourValues) {
    Vec2 v2(0);
    Vec3 v3(1, 1, 1);
    Color c = Color::Black();
    runner.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(2, 4), 1).SetEase(Ease::Linear);
    runner.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3(3, 1, -1), 1).SetEase(Ease::Linear);
    runner.To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1).SetEase(Ease::Linear);
    Frames(4);
    // Halfway values here are exact in binary, so these can be compared without a tolerance.
    EXPECT_EQ(v2, Vec2(1, 2));
    EXPECT_EQ(v3, Vec3(2, 1, 0));
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 1));
}

// Tweens on objects of a running world ----------------------------------------------------------

class WorldTween : public ::testing::Test {
protected:
    World world;
    GameObject& obj = world.CreateObject("Coin");
    TweenRunner& tweens = world.tweens();
};

TEST_F(WorldTween, MoveThenDestroyFromTheCallback) {
    obj.transform().SetPosition(Vec3(1, 0, 0));
    // A Ref turns empty when its object is destroyed, so it can still be asked after the last
    // step, when obj must no longer be touched.
    Ref<GameObject> coin(&obj);
    tweens.Move(obj.transform(), Vec3(1, 1, 0), 0.5f).SetEase(Ease::OutBack).OnComplete([&] {
        world.Destroy(*coin);
    });
    world.Step(0.25f);
    // Halfway through, OutBack is already at about 1.09, well above what a linear move would give.
    EXPECT_GT(obj.transform().Position().y, 0.5f);
    world.Step(0.125f);
    EXPECT_GT(obj.transform().Position().y, 1.0f);  // overshoots
    ExpectVec(obj.transform().Position(), Vec3(1, obj.transform().Position().y, 0));
    // This brings the total to 0.5 s: the tween completes, its callback asks for the destruction,
    // and the object is gone by the end of the same step.
    world.Step(0.125f);
    EXPECT_FALSE(coin);
}

TEST_F(WorldTween, WorldAndLocalTargets) {
    obj.transform().SetPosition(Vec3(10, 0, 0));
    GameObject& child = world.CreateObject("Child", &obj);
    // Move takes a world position: with the parent at x = 10, reaching x = 12 leaves a local x of
    // 2. MoveLocal below takes its target in the parent's space instead.
    tweens.Move(child.transform(), Vec3(12, 0, 0), 0.5f);
    GameObject& other = world.CreateObject("Other", &obj);
    tweens.MoveLocal(other.transform(), Vec3(0, 3, 0), 0.5f);
    GameObject& box = world.CreateObject("Box");
    tweens.Scale(box.transform(), Vec3(2), 0.5f);
    world.Step(0.5f);
    ExpectVec(child.transform().Position(), Vec3(12, 0, 0));
    ExpectVec(child.transform().LocalPosition(), Vec3(2, 0, 0));
    ExpectVec(other.transform().LocalPosition(), Vec3(0, 3, 0));
    ExpectVec(box.transform().LocalScale(), Vec3(2));
}

TEST_F(WorldTween, DestroyedTargetIsDroppedWithoutCallback) {
    int completed = 0;
    Tween t = tweens.MoveLocal(obj.transform(), Vec3(5, 0, 0), 1).OnComplete([&] { ++completed; });
    world.Step(0.25f);
    world.Destroy(obj);
    world.Step(0.25f);  // destroyed at the end of this frame
    EXPECT_FALSE(t.IsActive());
    world.Step(1);  // would touch freed memory if the tween were not dropped
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(WorldTween, KillByTargetOnlyTouchesThatObject) {
    GameObject& other = world.CreateObject("Other");
    int completed = 0;
    tweens.MoveLocal(obj.transform(), Vec3(5, 0, 0), 1).OnComplete([&] { ++completed; });
    tweens.Scale(obj.transform(), Vec3(3), 1);
    tweens.MoveLocal(other.transform(), Vec3(5, 0, 0), 1);
    // The tweens were made on the transform but are found through its game object as well. Passing
    // true finishes both, so the position jumps to its end and the callback runs.
    EXPECT_EQ(tweens.KillByTarget(obj, true), 2);
    ExpectVec(obj.transform().LocalPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(completed, 1);
    // Nothing is left for this object, and the other object's tween is the one still counted
    // below.
    EXPECT_EQ(tweens.KillByTarget(obj.transform()), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(WorldTween, PhysicsStepTweensAdvanceByFixedSteps) {
    GameObject& other = world.CreateObject("Other");
    tweens.MoveLocal(obj.transform(), Vec3(1, 0, 0), 1)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::PhysicsStep);
    tweens.MoveLocal(other.transform(), Vec3(1, 0, 0), 1).SetEase(Ease::Linear);
    world.Step(0.03f);  // one physics step of 0.02
    // The physics tween has moved by one whole fixed step; the remaining 0.01 s is kept for later,
    // while the frame tween has used the full 0.03 s.
    EXPECT_NEAR(obj.transform().LocalPosition().x, 0.02f, 1e-5f);
    EXPECT_NEAR(other.transform().LocalPosition().x, 0.03f, 1e-5f);
    world.Step(0.03f);  // 0.06 s in all: three steps
    // 0.01 s carried over plus 0.03 s makes two more steps of 0.02.
    EXPECT_NEAR(obj.transform().LocalPosition().x, 0.06f, 1e-5f);
}

TEST_F(WorldTween, TimeScaleZeroFreezesFrameTweensOnly) {
    GameObject& menu = world.CreateObject("Menu");
    tweens.MoveLocal(obj.transform(), Vec3(1, 0, 0), 1).SetEase(Ease::Linear);
    tweens.MoveLocal(menu.transform(), Vec3(1, 0, 0), 1)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Unscaled);
    // Scaled time stands still from here, while the unscaled tween still gains 0.25 s in each
    // step.
    world.time().SetTimeScale(0);
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(obj.transform().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(menu.transform().LocalPosition().x, 0.5f);
    world.time().SetTimeScale(2);
    world.Step(0.25f);
    // At scale 2 a 0.25 s step counts as 0.5 s, half of this tween, which had not moved while time
    // was frozen.
    EXPECT_FLOAT_EQ(obj.transform().LocalPosition().x, 0.5f);
}

TEST_F(WorldTween, EulerRotationShortWayAndRelativeSpin) {
    Transform& tr = obj.transform();
    tweens.RotateLocalEuler(tr, Vec3(0, 90, 0), 1).SetEase(Ease::Linear);
    world.Step(0.5f);
    ExpectVec(tr.Forward(), YawForward(45));
    world.Step(0.5f);
    ExpectVec(tr.Forward(), YawForward(90));

    // From 90 to 350 the short way is back through 0, not forward through 180.
    tweens.RotateLocalEuler(tr, Vec3(0, 350, 0), 1).SetEase(Ease::Linear);
    world.Step(0.5f);
    // The turn is -100 degrees, so the middle is 90 - 50 = 40; the long way round would be at 220.
    ExpectVec(tr.Forward(), YawForward(40));
    world.Step(0.5f);
    ExpectVec(tr.Forward(), YawForward(350));

    // A relative 360 turns all the way round.
    tr.SetLocalRotation(Quat(1, 0, 0, 0));
    tweens.RotateLocalEuler(tr, Vec3(0, 360, 0), 1).SetEase(Ease::Linear).SetRelative();
    world.Step(0.5f);
    // The halfway check matters because 360 ends where it began: a tween that took the short way
    // would not turn at all, yet would still pass the final check.
    ExpectVec(tr.Forward(), YawForward(180));
    world.Step(0.5f);
    ExpectVec(tr.Forward(), YawForward(0));
}

TEST_F(WorldTween, QuaternionRotationTakesTheShortWay) {
    obj.transform().SetRotation(EulerDegrees(Vec3(0, 170, 0)));
    tweens.Rotate(obj.transform(), EulerDegrees(Vec3(0, -170, 0)), 1).SetEase(Ease::Linear);
    world.Step(0.5f);
    // From 170 to -170 the short way is 20 degrees through 180; the long way would pass through 0.
    ExpectVec(obj.transform().Forward(), YawForward(180));
    world.Step(0.5f);
    ExpectVec(obj.transform().Forward(), YawForward(190));
}

TEST_F(WorldTween, PunchScaleSwingsAndReturns) {
    obj.transform().SetLocalScale(Vec3(2));
    // Four swings in 1 s take 0.25 s each, and the swing fades with time: at 0.125 s it is down to
    // 1 - 0.125 = 0.875 of the punch.
    tweens.PunchScale(obj.transform(), Vec3(1), 1, 4);
    world.Step(0.125f);  // first swing peaks at 1/8
    EXPECT_NEAR(obj.transform().LocalScale().x, 2 + 0.875f, 1e-4f);
    world.Step(0.25f);  // second swing, back past the start
    EXPECT_LT(obj.transform().LocalScale().x, 2);
    // The step ends exactly at 1 s, where the scale must be back at its start value with nothing
    // left over.
    world.Step(0.625f);
    ExpectVec(obj.transform().LocalScale(), Vec3(2));
}

TEST_F(WorldTween, BobForeverWithRelativeYoyo) {
    obj.transform().SetLocalPosition(Vec3(0, 1, 0));
    Tween bob = tweens.MoveLocal(obj.transform(), Vec3(0, 0.5f, 0), 0.5f)
                    .SetRelative()
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
    // Both start outside the range of the motion, so the first frame replaces them.
    float low = 10, high = -10;
    // 600 frames are 10 s, or 20 cycles of 0.5 s, enough for an error that grew with each cycle to
    // show.
    for (int i = 0; i < 600; ++i) {
        world.Step(1.0f / 60);
        low = std::min(low, obj.transform().LocalPosition().y);
        high = std::max(high, obj.transform().LocalPosition().y);
    }
    EXPECT_TRUE(bob.IsActive());
    // Frames need not land exactly on a turning point, but InOutSine is nearly flat there, so the
    // extremes are still met within 0.001.
    EXPECT_NEAR(low, 1, 1e-3f);
    EXPECT_NEAR(high, 1.5f, 1e-3f);
}

}  // namespace
