/*
 * Runs Input inside a World, frame by frame, and checks what game code sees of fingers, keys,
 * axes, the mouse, app events and clicks. Events come from an InputScriptSource set on the input,
 * or from direct calls such as PressFinger and HoldKey made before a frame. Nothing is looked at
 * until World::Step has run, as the step turns waiting events into that frame's state and calls
 * the subscribed handlers. The last test wraps a source in an InputRecorder and reads its
 * recording back as a script.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptSource.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Subscriptions need a component as their owner; this one also collects what the handlers write.
class InputProbe : public Component {
public:
    std::vector<std::string> log;
};

// A world whose input plays a script; frames of a fixed length.
class ScriptedInput : public testing::Test {
protected:
    // The input takes ownership of the source. The returned reference is good only while that
    // source stays set, so a second call to Play makes an earlier reference invalid.
    InputScriptSource& Play(const char* json) {
        std::string error;
        auto script = InputScript::Parse(json, error);
        EXPECT_TRUE(script) << error;
        // EXPECT does not stop the function, so a script that failed to parse is replaced by an
        // empty one. That leaves a source to return, and the failure is already recorded.
        auto source = std::make_unique<InputScriptSource>(script ? std::move(*script) : InputScript());
        // The reference has to be taken before the move below, which leaves the pointer null.
        auto& ref = *source;
        world.input().SetSource(std::move(source));
        return ref;
    }
    void Frame(float dt = 0.1f) { world.Step(dt); }
    Input& in() { return world.input(); }

    World world;
};

// An event waits for the first frame whose time has reached it. At 60 frames a second 0.5 falls on
// frame 30, while 0.51 is 30.6 frames in and so waits for frame 31. An event at time 0 still needs
// a frame to appear in, which is frame 1.
TEST_F(ScriptedInput, EventAppliesInFirstFrameReachingItsTime) {
    struct Case {
        float dt;
        const char* json;
        long frame;
    };
    const Case cases[] = {
        {0.1f, R"({"events": [{"t": 0.5, "finger": "down", "x": 1, "y": 2}]})", 5},
        {1.0f / 60, R"({"events": [{"t": 0.5, "finger": "down", "x": 1, "y": 2}]})", 30},
        {1.0f / 60, R"({"events": [{"t": 0.51, "finger": "down", "x": 1, "y": 2}]})", 31},
        {0.25f, R"({"events": [{"t": 0, "finger": "down", "x": 1, "y": 2}]})", 1},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so its clock and frame count start afresh.
        World w;
        std::string error;
        w.input().SetSource(std::make_unique<InputScriptSource>(*InputScript::Parse(c.json, error)));
        long seen = -1;
        // The bound of 100 frames makes a lost event fail with -1 instead of looping forever.
        for (int i = 0; i < 100 && seen < 0; ++i) {
            w.Step(c.dt);
            if (w.input().FingerIsDown(0)) seen = w.time().FrameCount();
        }
        EXPECT_EQ(seen, c.frame) << c.json;
    }
}

TEST_F(ScriptedInput, FingerReportsDownHeldEveryFrameAndUp) {
    Play(R"({"events": [
        {"t": 0.1, "finger": "down", "id": 3, "x": 100, "y": 200},
        {"t": 0.2, "finger": "move", "id": 3, "x": 130, "y": 200},
        {"t": 0.5, "finger": "up", "id": 3}]})");
    // Spells the frame's reports as letters in their order, so one comparison checks phases, order
    // and count together.
    auto phases = [&] {
        std::string s;
        for (const Finger& f : in().Fingers())
            s += f.phase == FingerPhase::Down ? "D" : f.phase == FingerPhase::Held ? "H" : "U";
        return s;
    };
    Frame();  // 0.1
    // A new finger is reported twice in its first frame, Down and then Held, so code that follows
    // only Held misses no frame.
    EXPECT_EQ(phases(), "DH");
    EXPECT_EQ(in().Fingers()[0].id, 3);
    Frame();  // 0.2: moved
    EXPECT_EQ(phases(), "H");
    EXPECT_EQ(in().Fingers()[0].position, Vec2(130, 200));
    // The delta is the movement within this frame, 130 - 100 = 30, while startPosition stays where
    // the finger went down.
    EXPECT_EQ(in().Fingers()[0].delta, Vec2(30, 0));
    EXPECT_EQ(in().Fingers()[0].startPosition, Vec2(100, 200));
    for (int i = 0; i < 2; ++i) {  // 0.3, 0.4: still, still held
        Frame();
        EXPECT_EQ(phases(), "H");
        EXPECT_EQ(in().Fingers()[0].delta, Vec2(0, 0));
    }
    // This "up" event carries no position, so the finger's last one is reported.
    Frame();  // 0.5: up at the last position
    EXPECT_EQ(phases(), "U");
    EXPECT_EQ(in().Fingers()[0].position, Vec2(130, 200));
    // In the frame of its Up report the finger already counts as not down.
    EXPECT_FALSE(in().FingerIsDown(3));
    Frame();
    // An Up report lasts one frame, after which the finger is gone from the list.
    EXPECT_EQ(phases(), "");
}

TEST_F(ScriptedInput, TapWithinOneFrameReportsDownThenUp) {
    in().PressFinger(0, {10, 10});
    in().PressFinger(1, {50, 50});
    in().ReleaseFinger(0, {12, 10});
    Frame();
    // The first three reports follow the order of the calls: down 0, down 1, up 0. Held comes
    // after them and only for finger 1, since finger 0 was already lifted by then.
    ASSERT_EQ(in().Fingers().size(), 4u);
    EXPECT_EQ(in().Fingers()[0].phase, FingerPhase::Down);
    EXPECT_EQ(in().Fingers()[1].phase, FingerPhase::Down);
    EXPECT_EQ(in().Fingers()[2].phase, FingerPhase::Up);
    EXPECT_EQ(in().Fingers()[2].id, 0);
    EXPECT_EQ(in().Fingers()[3].phase, FingerPhase::Held);
    EXPECT_EQ(in().Fingers()[3].id, 1);
    EXPECT_EQ(in().FingerCount(), 1);
    // Finger 0 has two reports in this frame, and the lookup returns the later one.
    EXPECT_EQ(in().FindFinger(0)->phase, FingerPhase::Up);
}

TEST_F(ScriptedInput, KeyPressLastsOneFrameAndHoldLastsItsSeconds) {
    Play(R"({"events": [{"t": 0.1, "key": "J"}, {"t": 0.1, "key": "Space", "hold": 0.3}]})");
    struct Row {
        bool jDown, jHeld, jUp, sDown, sHeld, sUp;
    };
    // Each row is one frame of 0.1 seconds. J has no hold, so it is down and held in the first row
    // and up in the second. Space goes down at 0.1 for 0.3 seconds and so comes up at 0.4, the
    // fourth row. A key counts as held in its Down frame but not in its Up frame.
    const Row expected[] = {
        {true, true, false, true, true, false},     // 0.1
        {false, false, true, false, true, false},   // 0.2
        {false, false, false, false, true, false},  // 0.3
        {false, false, false, false, false, true},  // 0.4: hold over
        {false, false, false, false, false, false},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        Frame();
        const Row& r = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(in().KeyDown("J"), r.jDown);
        EXPECT_EQ(in().KeyHeld("J"), r.jHeld);
        EXPECT_EQ(in().KeyUp("J"), r.jUp);
        EXPECT_EQ(in().KeyDown("Space"), r.sDown);
        EXPECT_EQ(in().KeyHeld("Space"), r.sHeld);
        EXPECT_EQ(in().KeyUp("Space"), r.sUp);
    }
}

TEST_F(ScriptedInput, KeyReleasedInItsDownFrameIsUpTheNext) {
    in().HoldKey("Escape");
    // Both calls arrive before the same frame. Down is reported at once and Up moves to the next
    // frame, so a very short press is still seen and the two edges never share a frame.
    in().ReleaseKey("Escape");
    Frame();
    EXPECT_TRUE(in().KeyDown("Escape"));
    // Escape also answers as the back button.
    EXPECT_TRUE(in().BackPressed());
    EXPECT_FALSE(in().KeyUp("Escape"));
    Frame();
    EXPECT_TRUE(in().KeyUp("Escape"));
    EXPECT_FALSE(in().KeyHeld("Escape"));
}

TEST_F(ScriptedInput, AxesCombineKeysAndOverrideUntilChanged) {
    Play(R"({"events": [{"t": 0.1, "axis": [0.5, -0.25]}, {"t": 0.4, "axis": [0, 0]}]})");
    Frame();
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), -0.25f);
    EXPECT_EQ(in().Joystick().value, Vec2(0.5f, -0.25f));
    EXPECT_TRUE(in().Joystick().active);
    in().HoldKey("D");
    in().HoldKey("Up");
    Frame();  // 0.2: keys add, clamped
    // D adds 1 to the 0.5 from the script, and 1.5 is clamped to 1. Vertically, Up gives -0.25 + 1
    // = 0.75.
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 0.75f);
    in().ReleaseKey("D");
    in().HoldKey("A");
    Frame();  // 0.3: override stays
    // The axis event is still in force although no new one came: 0.5 - 1 = -0.5, now with A in
    // place of D.
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), -0.5f);
    Frame();  // 0.4: override back to zero
    // With the override at zero only the keys count: A gives -1 here and Up, held since the second
    // frame, gives 1 below.
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 1.0f);
    // The joystick follows the axis events alone, so two held keys do not make it active.
    EXPECT_FALSE(in().Joystick().active);
    // An axis that nothing here drives reads 0.
    EXPECT_EQ(in().GetAxis("Mouse X"), 0);
}

TEST_F(ScriptedInput, MouseButtonEdgesAndPointer) {
    Play(
        R"({"events": [{"t": 0.1, "mouse": "down", "x": 10, "y": 20}, {"t": 0.2, "mouse": "move", "x": 30, "y": 40},
                        {"t": 0.3, "mouse": "up"}]})");
    Frame();
    EXPECT_TRUE(in().MouseButtonDown());
    EXPECT_TRUE(in().MouseButtonHeld());
    EXPECT_EQ(in().PointerPosition(), Vec2(10, 20));
    Frame();
    EXPECT_FALSE(in().MouseButtonDown());
    EXPECT_TRUE(in().MouseButtonHeld());
    Frame();
    EXPECT_TRUE(in().MouseButtonUp());
    EXPECT_FALSE(in().MouseButtonHeld());
    // The "up" event has no position, so the pointer stays where the last move left it.
    EXPECT_EQ(in().PointerPosition(), Vec2(30, 40));
    EXPECT_TRUE(in().Fingers().empty());  // the mouse is not a finger here
}

TEST_F(ScriptedInput, AppEventsReachTheWorldWhilePaused) {
    auto& source = Play(R"({"events": [{"t": 0.1, "app": "pause"}, {"t": 0.3, "app": "resume"},
                                       {"t": 0.5, "app": "quit"}]})");
    Frame();
    EXPECT_TRUE(world.AppPaused());
    // The count is taken after the pause has arrived, so the next step can be shown to add no
    // frame.
    const long frames = world.time().FrameCount();
    Frame();  // 0.2 paused: no frame runs, the script still plays
    EXPECT_EQ(world.time().FrameCount(), frames);
    Frame();  // 0.3
    EXPECT_FALSE(world.AppPaused());
    // The quit event is still to come, so the source is not finished yet.
    EXPECT_FALSE(source.Finished());
    Frame();
    Frame();  // 0.5
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(source.Finished());
}

TEST_F(ScriptedInput, ClickPressesButtonByPathAndReportsMisses) {
    auto& canvas = world.CreateObject("Canvas");
    // The parent and the name form the path "Canvas/Next" that the script clicks.
    auto& button = world.CreateObject("Next", &canvas).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& source =
        Play(R"({"events": [{"t": 0.1, "click": "Canvas/Next"}, {"t": 0.1, "click": "Canvas/Nope"}]})");
    Frame();
    EXPECT_EQ(clicks, 1);
    // A click whose path finds nothing does not stop the script. It is noted as a problem under
    // its event number, counted from 0, and the click before it has still worked.
    ASSERT_EQ(source.Problems().size(), 1u);
    EXPECT_EQ(source.Problems()[0].rfind("event 1:", 0), 0u);
}

// Subscriptions ----------------------------------------------------------------------------

TEST_F(ScriptedInput, HandlersRunInReportOrderUntilUnsubscribed) {
    auto& probe = world.CreateObject("P").AddComponent<InputProbe>();
    // Builds a handler that logs its tag and the finger's id. The tag is copied and the probe is
    // held by reference, so the probe must outlive the subscriptions.
    auto logger = [&](const char* tag) {
        return [&probe, tag](const Finger& f) { probe.log.push_back(tag + std::to_string(f.id)); };
    };
    in().OnFingerDown(probe, logger("down"));
    const InputSubscription held = in().OnFingerHeld(probe, logger("held"));
    in().OnFingerUp(probe, logger("up"));
    EXPECT_EQ(in().SubscriptionCount(), 3);

    in().PressFinger(0, {1, 1});
    Frame();
    in().PressFinger(1, {2, 2});
    Frame();
    in().Unsubscribe(held);
    in().ReleaseFinger(0);
    Frame();
    // The first frame gives down0 and held0. The second reports the new finger before the held
    // ones: down1, held0, held1. In the third frame finger 1 is still down, but the Held handler
    // is gone, so only up0 is added.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down0", "held0", "down1", "held0", "held1", "up0"}));
    EXPECT_EQ(in().SubscriptionCount(), 2);
}

TEST_F(ScriptedInput, HandlerOfDestroyedOwnerIsSkippedAndDropped) {
    auto& doomed = world.CreateObject("Doomed");
    auto& keeper = world.CreateObject("Keeper").AddComponent<InputProbe>();
    int doomedCalls = 0, keeperCalls = 0;
    auto& owner = doomed.AddComponent<InputProbe>();
    in().OnFingerHeld(owner, [&](const Finger&) { ++doomedCalls; });
    in().OnFingerHeld(keeper, [&](const Finger&) { ++keeperCalls; });
    in().PressFinger(0, {1, 1});
    Frame();
    EXPECT_EQ(doomedCalls, 1);
    // Destroy takes effect at the end of the next frame, so the doomed handler runs once more and
    // reaches 2 calls while the keeper reaches 3. Its subscription goes without a call to
    // Unsubscribe.
    world.Destroy(doomed);
    Frame();  // still alive during this frame's input phase; gone at its end
    Frame();
    EXPECT_EQ(doomedCalls, 2);
    EXPECT_EQ(keeperCalls, 3);
    EXPECT_EQ(in().SubscriptionCount(), 1);
}

TEST_F(ScriptedInput, HandlersMaySubscribeAndUnsubscribeWhileRunning) {
    auto& probe = world.CreateObject("P").AddComponent<InputProbe>();
    int late = 0, selfRemoving = 0;
    // Declared ahead of the subscription because the handler captures it by reference. By the time
    // the handler runs, the assignment below has filled it in.
    InputSubscription self = 0;
    self = in().OnFingerDown(probe, [&](const Finger&) {
        ++selfRemoving;
        // The handler still uses its captures on the next line, so Input must keep the callable
        // alive until it returns, even though the subscription has just been removed.
        in().Unsubscribe(self);
        in().OnFingerDown(probe, [&](const Finger&) { ++late; });
    });
    in().PressFinger(0, {1, 1});
    in().PressFinger(1, {1, 1});
    Frame();
    // The new handler starts with the next report; the removed one does not see it.
    EXPECT_EQ(selfRemoving, 1);
    // Finger 0 runs the first handler, which swaps itself for the new one, and finger 1 reaches
    // only the new one. A count of 2 would mean that the new handler had also seen the report
    // during which it was added.
    EXPECT_EQ(late, 1);
    EXPECT_EQ(in().SubscriptionCount(), 1);
}

TEST_F(ScriptedInput, RecorderWritesAReplayableScript) {
    auto source = std::make_unique<InputScriptSource>(*[] {
        std::string error;
        return InputScript::Parse(R"({"events": [{"t": 0.1, "finger": "down", "x": 5, "y": 6},
            {"t": 0.2, "key": "T", "hold": 0.2}, {"t": 0.3, "finger": "up", "x": 7, "y": 8},
            {"t": 0.5, "axis": [1, 0]}]})",
                                  error);
    }());
    // The recorder wraps the script source and takes its place, so what the script plays passes
    // through it on the way to the input.
    auto recorder = std::make_unique<InputRecorder>(std::move(source));
    InputRecorder& rec = *recorder;
    world.input().SetSource(std::move(recorder));
    // No finger 4 is down. If this move were written, reading the recording back would refuse the
    // whole script, because a move needs a finger that is down.
    in().MoveFinger(4, {0, 0});  // a stray move: left out
    // Six frames reach 0.6 seconds, past the key's release at 0.4 and the axis event at 0.5.
    for (int i = 0; i < 6; ++i) Frame();
    const InputScript script = rec.Script();
    std::string error;
    auto replay = InputScript::FromJson(script.ToJson(), error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->Events().size(), 4u);
    // The key's press and release come back as one event, with the hold measured between them: 0.4
    // - 0.2. Times add up from float steps, hence the tolerance.
    EXPECT_NEAR(replay->Events()[1].hold, 0.2, 1e-6);
    EXPECT_EQ(replay->Events()[2].position, Vec2(7, 8));
    EXPECT_NEAR(replay->Events()[3].t, 0.5, 1e-6);
}

}  // namespace
