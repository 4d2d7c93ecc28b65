/*
 * Drives routines and delayed calls through a real World, one Step() at a time, and compares what
 * they did with an exact log. Routine bodies and host methods append text such as "a@1" to the
 * shared gLog, so one comparison checks which code ran, in which frame and in what order. The
 * fixture owns the world and a ready host component, and the small coroutines between the tests
 * are the bodies under test. Frames are counted from the creation of a world, which makes the
 * expected numbers absolute. A routine runs inside StartRoutine() up to its first wait, so entries
 * can appear before any Step().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

// Most expected frame numbers follow from this step: a 0.1 s wait takes 6 frames, 0.05 s takes 3
// and 0.5 s takes 30.
constexpr float kFrame = 1.0f / 60.0f;
// Shared by the routines and components below, since coroutine bodies outlive the call that starts
// them. The fixture empties it before each test, and some tests clear it midway to drop entries
// already checked or of no interest.
std::vector<std::string> gLog;
using Log = std::vector<std::string>;

std::string At(const std::string& tag, const Time& time) {
    // Frame 2 gives "r@2p" inside a physics step and "r@2" outside one, so the log also shows
    // which phase of the frame resumed the routine.
    return tag + "@" + std::to_string(time.FrameCount()) + (time.InPhysicsStep() ? "p" : "");
}

// Hosts routines and delayed calls; its methods are called by name.
class RoutineHost : public Component {
public:
    void Ping() { gLog.push_back(At(Name() + ".Ping", time())); }
    void Pong() { gLog.push_back(At(Name() + ".Pong", time())); }
    // Logs through Ping(), so its entry reads "Host.Ping@1" and not "Host.PingAndStop@1". The
    // cancel happens while the repeating call is still being carried out, which is the case under
    // test.
    void PingAndStop() {
        Ping();
        CancelInvoke("PingAndStop");
    }
};

// Invoke() and InvokeRepeating() find methods by these registered names. A name left out here is
// reported on stderr when its call comes due, as the "Missing" case shows.
ZUVO_COMPONENT(RoutineHost, Component) {
    t.Method("Ping", &RoutineHost::Ping);
    t.Method("Pong", &RoutineHost::Pong);
    t.Method("PingAndStop", &RoutineHost::PingAndStop);
}

// In its first Frame(), starts a routine waiting for `wait` and schedules a Ping with no delay.
class FrameHookStarter : public Component {
public:
    // The test replaces this after AddComponent() and before the first Step(). That works because
    // Body() reads it no earlier than the first Frame().
    RoutineWait wait = NextFrame();
    long startedAt = -1, resumedAt = -1;
    bool started = false;

    void Frame() override {
        // Without this guard each later frame would start another routine and Ping, and the log
        // would hold more than the one expected entry.
        if (started) return;
        started = true;
        startedAt = time().FrameCount();
        StartRoutine(Body());
        Invoke("Ping", 0);
    }
    void Ping() { gLog.push_back(At("Ping", time())); }
    Routine Body() {
        co_await wait;
        resumedAt = time().FrameCount();
    }
};

ZUVO_COMPONENT(FrameHookStarter, Component) {
    t.Method("Ping", &FrameHookStarter::Ping);
}

// Logs "<tag>" when it starts and "<tag>@<frame>" after each wait ("p": inside a physics step).
Routine Logs(const Time* time, std::string tag, std::vector<RoutineWait> waits) {
    // Logged before any wait, so the bare tag appears while StartRoutine() is still running. With
    // an empty wait list the routine also ends there.
    gLog.push_back(tag);
    // The waits and the tag are taken by value, so the coroutine keeps its own copies. Reference
    // parameters would dangle after the first suspension, because callers pass temporaries.
    for (const RoutineWait& w : waits) {
        co_await w;
        gLog.push_back(At(tag, *time));
    }
}

Routine Ticker(const Time* time, std::string tag) {
    // Never ends by itself, so it goes on logging once a frame until something stops it. That
    // makes it a good probe for what a stop or another routine's exception leaves running.
    for (;;) {
        co_await NextFrame();
        gLog.push_back(At(tag, *time));
    }
}

Routine MarkWhenDone(const Time* time, RoutineWait wait, long* at) {
    // *at keeps its starting value until the wait is over, which lets callers use -1 for "not
    // resumed yet". The pointer must stay valid as long as the routine can still resume.
    co_await wait;
    *at = time->FrameCount();
}

// Sets *flag when the routine's frame is destroyed, finished or not.
struct SetOnExit {
    // Must outlive the coroutine holding this object, since the destructor writes through it even
    // when the routine is stopped halfway.
    bool* flag;
    ~SetOnExit() { *flag = true; }
};

// Gives each test a fresh world at frame 0 with one object, "Host", that carries a RoutineHost.
// The world is declared before the two references because members are initialized in that order
// and both refer to things the world creates.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    const Time* T() const { return &world.time(); }

    World world;
    GameObject& obj = world.CreateObject("Host");
    RoutineHost& clock = obj.AddComponent<RoutineHost>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    RoutineHandle h = clock.StartRoutine(Logs(T(), "a", {NextFrame()}));
    // No Step() has run yet, so this entry can only come from inside StartRoutine().
    EXPECT_EQ(gLog, Log{"a"});
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(clock.RunningRoutineCount(), 1);
    Frames(1);
    EXPECT_EQ(gLog, (Log{"a", "a@1"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(clock.RunningRoutineCount(), 0);

    // No waits: done inside StartRoutine.
    RoutineHandle done = clock.StartRoutine(Logs(T(), "b", {}));
    // The body ended before StartRoutine() returned, so the handle tests false, and passing it to
    // StopRoutine() below must do no harm.
    EXPECT_FALSE(done);
    EXPECT_EQ(clock.RunningRoutineCount(), 0);
    EXPECT_EQ(gLog.back(), "b");
    clock.StopRoutine(done);  // finished: nothing happens
}

struct WaitCase {
    const char* name;
    float timeScale;
    RoutineWait wait;
    long resumeFrame;  // -1: not within 120 frames
};

// Runs each kind of wait in a world of its own, so the frame count at resumption equals the number
// of steps taken. For example, 0.5 s of scaled time at half speed gains 1/120 s a frame and takes
// 60 frames, while the realtime wait ignores the scale and takes 30. Zero, negative and NaN
// durations all resume in the next frame, even with time frozen for a zero wait.
TEST_F(RoutineTest, WaitsFollowTheirClock) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const WaitCase cases[] = {
        {"scaled", 1, Wait(0.5f), 30},
        {"scaled, slow motion", 0.5f, Wait(0.5f), 60},
        {"scaled, frozen", 0, Wait(0.1f), -1},
        {"realtime, slow motion", 0.5f, WaitRealtime(0.5f), 30},
        {"realtime, frozen", 0, WaitRealtime(0.5f), 30},
        {"zero, frozen", 0, Wait(0), 1},
        {"negative", 1, Wait(-1), 1},
        {"NaN", 1, Wait(nan), 1},
        {"realtime zero", 1, WaitRealtime(0), 1},
        {"next frame, frozen", 0, NextFrame(), 1},
        {"physics step", 1, NextPhysicsStep(), 2},  // no step fits in the first 1/60 s
        {"physics step, frozen", 0, NextPhysicsStep(), -1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.time().SetTimeScale(c.timeScale);
        auto& host = w.CreateObject("H").AddComponent<RoutineHost>();
        long at = -1;
        host.StartRoutine(MarkWhenDone(&w.time(), c.wait, &at));
        // Even a wait of zero must suspend; resuming within StartRoutine() would already have set
        // the frame.
        EXPECT_EQ(at, -1);
        // Stops as soon as the routine reports a frame. A wait that never ends leaves -1 after 120
        // steps, which is what the frozen cases expect.
        for (int i = 0; i < 120 && at < 0; ++i) w.Step(kFrame);
        EXPECT_EQ(at, c.resumeFrame);
    }
}

TEST_F(RoutineTest, ScaledWaitResumesOnceTimeRunsAgain) {
    long at = -1;
    world.time().SetTimeScale(0);
    clock.StartRoutine(MarkWhenDone(T(), Wait(0.1f), &at));
    // With a scale of 0 these frames add nothing to scaled time, so none of the 0.1 s is used up.
    // The 6 frames after the scale returns to 1 supply it, giving frame 100 + 6 = 106.
    Frames(100);
    EXPECT_EQ(at, -1);
    world.time().SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(at, 106);
}

TEST_F(RoutineTest, WaitsBegunInAFrameHookResumeInTheNextFrame) {
    // Both waits must behave alike here. A routine started from a Frame() hook must not be resumed
    // again later in that same frame, even when its wait is already over.
    for (RoutineWait wait : {NextFrame(), Wait(0)}) {
        gLog.clear();
        auto& c = world.CreateObject("S").AddComponent<FrameHookStarter>();
        c.wait = wait;
        Frames(3);
        // Compared with startedAt because the second pass runs in the same world, whose frame
        // count has already moved on.
        EXPECT_EQ(c.resumedAt, c.startedAt + 1);
        EXPECT_EQ(gLog, Log{"Ping@" + std::to_string(c.startedAt + 1)});  // Invoke with no delay
    }
}

TEST_F(RoutineTest, PhysicsStepAndFrameWaitsInterleave) {
    // At 1/60 s frames the 0.02 s physics steps run in frames 2, 3, 4 and 5.
    clock.StartRoutine(
        Logs(T(), "r", {NextPhysicsStep(), NextFrame(), NextPhysicsStep(), NextPhysicsStep()}));
    // The time left over builds up: 1/60 s is too short for a step, the second frame brings it to
    // 0.033 s and one step runs, leaving 0.013 s. After frame 5 about 0.003 s remains.
    Frames(5);
    EXPECT_EQ(gLog, (Log{"r", "r@2p", "r@3", "r@4p", "r@5p"}));

    // Two steps in one frame: a step loop resumes once in each.
    gLog.clear();
    clock.StartRoutine(Logs(T(), "s", {NextPhysicsStep(), NextPhysicsStep(), NextPhysicsStep()}));
    // With the 0.003 s left over, 0.04 s makes 0.043 s, enough for two steps of 0.02 s. The third
    // wait therefore stays pending and adds no entry.
    world.Step(0.04f);
    EXPECT_EQ(gLog, (Log{"s", "s@6p", "s@6p"}));
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyBeganWaiting) {
    clock.StartRoutine(Logs(T(), "a", {Wait(0.3f)}));
    clock.StartRoutine(Logs(T(), "b", {Wait(0.1f)}));
    clock.StartRoutine(Logs(T(), "c", {NextFrame()}));
    clock.StartRoutine(Logs(T(), "d", {WaitRealtime(0.2f)}));
    clock.StartRoutine(Logs(T(), "e", {Wait(0)}));
    gLog.clear();
    // One long frame makes all five due together. The order is that of starting, not of due time:
    // "a" waits 0.3 s and still comes before "b" with 0.1 s, and the kind of wait makes no
    // difference.
    world.Step(0.5f);
    EXPECT_EQ(gLog, (Log{"a@1", "b@1", "c@1", "d@1", "e@1"}));
}

Routine Inner(const Time* time, bool* innerGone) {
    // Lives in the coroutine's own frame, so the flag turns true when that frame is destroyed,
    // whether the routine finished or was stopped.
    SetOnExit exit{innerGone};
    gLog.push_back(At("inner", *time));
    co_await NextFrame();
    gLog.push_back(At("inner end", *time));
}

Routine Outer(const Time* time, bool* innerGone) {
    gLog.push_back(At("outer", *time));
    // Starts the inner routine at once, in the same frame, and continues in the frame in which the
    // inner one ends. No extra frame is lost on either side.
    co_await Inner(time, innerGone);
    gLog.push_back(At("outer end", *time));
    co_await NextFrame();
    gLog.push_back(At("outer last", *time));
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionThenTheOuterContinues) {
    bool innerGone = false;
    RoutineHandle h = clock.StartRoutine(Outer(T(), &innerGone));
    EXPECT_EQ(gLog, (Log{"outer@0", "inner@0"}));
    // A nested routine is not counted separately; the outer one stands for both.
    EXPECT_EQ(clock.RunningRoutineCount(), 1);
    Frames(1);
    EXPECT_EQ(gLog, (Log{"outer@0", "inner@0", "inner end@1", "outer end@1"}));
    // The inner frame is already gone while the outer routine is still waiting, so whatever a
    // nested routine holds is released when it ends and not when its caller ends.
    EXPECT_TRUE(innerGone);
    Frames(1);
    EXPECT_EQ(gLog.back(), "outer last@2");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingTheOuterRoutineEndsTheNestedOne) {
    bool innerGone = false;
    RoutineHandle h = clock.StartRoutine(Outer(T(), &innerGone));
    clock.StopRoutine(h);
    // True straight after StopRoutine(), without a Step(): stopping destroys the suspended frames,
    // and the destructors of their locals run then.
    EXPECT_TRUE(innerGone);
    EXPECT_FALSE(h.IsRunning());
    Frames(3);
    EXPECT_EQ(gLog, (Log{"outer@0", "inner@0"}));
}

Routine Throws(bool beforeWaiting) {
    // The co_await makes this a coroutine for both argument values. With true the exception is
    // raised inside StartRoutine(), with false during a later resumption.
    if (!beforeWaiting) co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine Catches(const Time* time) {
    try {
        co_await Throws(false);
    } catch (const std::runtime_error& e) {
        gLog.push_back(At(std::string("caught ") + e.what(), *time));
    }
    co_await NextFrame();
    gLog.push_back(At("after", *time));
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineWithOneLogLine) {
    testing::internal::CaptureStderr();
    RoutineHandle early = clock.StartRoutine(Throws(true));
    RoutineHandle late = clock.StartRoutine(Throws(false));
    // Started after the throwing routines, so it resumes after the late one in frame 1. Its
    // entries show that an exception ends one routine without disturbing the rest of the frame.
    clock.StartRoutine(Ticker(T(), "t"));
    EXPECT_FALSE(early.IsRunning());
    Frames(2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(late.IsRunning());
    EXPECT_EQ(clock.RunningRoutineCount(), 1);
    EXPECT_EQ(gLog, (Log{"t@1", "t@2"}));
    // Two exceptions give two newlines, so each report must stay on one line. The text also has to
    // carry the exception's message and the object's name.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("boom"), std::string::npos);
    EXPECT_NE(err.find("Host"), std::string::npos);
}

TEST_F(RoutineTest, NestedExceptionReachesTheAwaitingRoutine) {
    testing::internal::CaptureStderr();
    clock.StartRoutine(Catches(T()));
    Frames(2);
    // An exception caught by the awaiting routine counts as handled and must not be logged as
    // well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(gLog, (Log{"caught boom@1", "after@2"}));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    auto& other = world.CreateObject("Other").AddComponent<RoutineHost>();
    RoutineHandle a = clock.StartRoutine(Ticker(T(), "a"));
    RoutineHandle b = clock.StartRoutine(Ticker(T(), "b"));
    Frames(1);
    clock.StopRoutine(a);
    // The handle is valid but belongs to another component, so the call is ignored and b goes on
    // to log frame 2.
    other.StopRoutine(b);  // not its routine
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    Frames(1);
    clock.StopRoutine(a);
    EXPECT_EQ(gLog, (Log{"a@1", "b@1", "b@2"}));
    clock.StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(clock.RunningRoutineCount(), 0);
    Frames(2);
    EXPECT_EQ(gLog.size(), 3u);
}

// Takes a pointer to the handle because the handle is assigned only when StartRoutine() returns.
// The body reads it after its first wait, by which time it is set.
Routine StopsSelf(RoutineHost* c, const RoutineHandle* self) {
    co_await NextFrame();
    // Stopping does not cut off code that is already running. The routine carries on to its next
    // co_await and is not resumed from there.
    c->StopRoutine(*self);
    gLog.push_back("runs on to its next wait");
    co_await NextFrame();
    gLog.push_back("resumed after stopping");
}

Routine StopsAll(RoutineHost* c) {
    co_await NextFrame();
    c->StopAllRoutines();
    gLog.push_back("stopped all");
    co_await NextFrame();
    gLog.push_back("resumed after stopping");
}

TEST_F(RoutineTest, RoutinesCanStopThemselvesAndRoutinesDueLaterInTheSameFrame) {
    RoutineHandle self;
    self = clock.StartRoutine(StopsSelf(&clock, &self));
    clock.StartRoutine(StopsAll(&clock));
    // Due in frame 1 like the two before it, but third in line. StopsAll() runs first and must
    // also remove routines already due in the current frame.
    clock.StartRoutine(Ticker(T(), "due after the stop"));
    Frames(3);
    EXPECT_EQ(gLog, (Log{"runs on to its next wait", "stopped all"}));
    EXPECT_EQ(clock.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButNotDelayedCalls) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent).AddComponent<RoutineHost>();
    child.StartRoutine(Logs(T(), "child", {Wait(0.05f)}));
    clock.StartRoutine(Logs(T(), "host", {Wait(0.05f)}));
    clock.Invoke("Ping", 0.05f);
    clock.InvokeRepeating("Pong", 0.05f, 0.05f);
    gLog.clear();

    obj.SetActive(false);
    // The child component is stopped through its parent, so being inactive in the hierarchy counts
    // as much as being switched off directly.
    parent.SetActive(false);
    EXPECT_EQ(clock.RunningRoutineCount(), 0);
    EXPECT_EQ(child.RunningRoutineCount(), 0);
    // The body must not run even up to its first wait. Otherwise "inactive" would show in the log,
    // which is still empty below.
    EXPECT_FALSE(clock.StartRoutine(Logs(T(), "inactive", {})));
    EXPECT_FALSE(child.StartRoutine(Logs(T(), "inactive", {})));
    EXPECT_EQ(gLog, Log{});

    // 6 frames give 0.1 s: Ping falls due at 0.05 s in frame 3, Pong in frames 3 and 6. Delayed
    // calls keep running on an inactive object.
    Frames(6);
    EXPECT_EQ(gLog, (Log{"Host.Ping@3", "Host.Pong@3", "Host.Pong@6"}));
    obj.SetActive(true);
    parent.SetActive(true);
    Frames(3);
    EXPECT_EQ(gLog.back(), "Host.Pong@9");  // stopped routines stay stopped
    EXPECT_EQ(clock.RunningRoutineCount(), 0);
}

Routine DeactivatesItsObject(RoutineHost* c) {
    co_await NextFrame();
    c->gameObject().SetActive(false);
    gLog.push_back("runs on to its next wait");
    co_await NextFrame();
    gLog.push_back("resumed after deactivation");
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObject) {
    clock.StartRoutine(DeactivatesItsObject(&clock));
    clock.StartRoutine(Ticker(T(), "due after the stop"));
    Frames(3);
    EXPECT_EQ(gLog, Log{"runs on to its next wait"});
    EXPECT_EQ(clock.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DestroyedComponentNeverResumesAndItsCallsAreCancelled) {
    auto& a = world.CreateObject("A").AddComponent<RoutineHost>();
    auto& bObj = world.CreateObject("B");
    auto& b = bObj.AddComponent<RoutineHost>();
    for (RoutineHost* c : {&a, &b}) {
        c->StartRoutine(Logs(T(), c->Name(), {Wait(0.05f)}));
        c->StartRoutine(Logs(T(), c->Name(), {NextPhysicsStep(), NextPhysicsStep()}));
        c->Invoke("Ping", 0.05f);
    }
    gLog.clear();
    world.Destroy(a);
    world.Destroy(bObj);
    // The earliest wait set above is for the first physics step, which comes in frame 2. Removal
    // at the end of frame 1 thus precedes all of them.
    Frames(1);  // both go at the end of this frame, before anything is due
    Frames(10);
    EXPECT_EQ(gLog, Log{});
}

Routine DestroysItsObject(RoutineHost* c) {
    co_await NextFrame();
    // Destruction is put off to the end of the frame, so c can still be used for the log entry
    // below. The next co_await is where the routine ends for good.
    c->world().Destroy(c->gameObject());
    for (;;) {
        gLog.push_back(At("alive", c->time()));
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectEndsWithTheFrame) {
    clock.StartRoutine(DestroysItsObject(&clock));
    Frames(4);
    EXPECT_EQ(gLog, Log{"alive@1"});
}

Routine Spawns(RoutineHost* c, int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
        c->StartRoutine(Logs(&c->time(), "child" + std::to_string(*ticks), {NextFrame()}));
        // A zero wait still costs one frame, so this loop raises the counter once a frame and not
        // twice.
        co_await Wait(0);
        ++*ticks;
    }
}

TEST_F(RoutineTest, RoutinesStartedDuringResumptionWaitForTheNextFrame) {
    int ticks = 0;
    clock.StartRoutine(Spawns(&clock, &ticks));
    Frames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(gLog, Log{"child1"});
    // Frame 2 ends the zero wait and resumes child1, and frame 3 starts child3. The spawner and
    // child3 are what remains running.
    Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(gLog, (Log{"child1", "child1@2", "child3"}));
    EXPECT_EQ(clock.RunningRoutineCount(), 2);
}

TEST_F(RoutineTest, InvokeRunsOnceInScaledTime) {
    world.time().SetTimeScale(0.5f);
    clock.Invoke("Ping", 0.5f);
    EXPECT_TRUE(clock.IsInvoking("Ping"));
    EXPECT_FALSE(clock.IsInvoking("Pong"));
    // Half speed turns the 0.5 s delay into 60 frames, so 59 must not be enough.
    Frames(59);
    EXPECT_EQ(gLog, Log{});
    Frames(1);
    EXPECT_EQ(gLog, Log{"Host.Ping@60"});
    EXPECT_FALSE(clock.IsInvoking("Ping"));
    Frames(60);
    EXPECT_EQ(gLog.size(), 1u);

    gLog.clear();
    world.time().SetTimeScale(0);
    clock.Invoke("Ping", 0.1f);
    Frames(60);
    EXPECT_EQ(gLog, Log{});
}

TEST_F(RoutineTest, InvokeRepeatingAndCancelByName) {
    clock.InvokeRepeating("Ping", 0.1f, 0.2f);
    clock.InvokeRepeating("Pong", 0.2f, 0.2f);
    // With 0.1 s frames Ping is due at 0.1, 0.3 and 0.5 s and Pong at 0.2 and 0.4 s, which gives
    // the alternating frames below.
    Frames(5, 0.1f);
    EXPECT_EQ(gLog, (Log{"Host.Ping@1", "Host.Pong@2", "Host.Ping@3", "Host.Pong@4", "Host.Ping@5"}));
    gLog.clear();
    clock.CancelInvoke("Ping");
    EXPECT_FALSE(clock.IsInvoking("Ping"));
    EXPECT_TRUE(clock.IsInvoking("Pong"));
    Frames(4, 0.1f);
    EXPECT_EQ(gLog, (Log{"Host.Pong@6", "Host.Pong@8"}));
    clock.CancelInvoke();
    EXPECT_FALSE(clock.IsInvoking("Pong"));
    Frames(4, 0.1f);
    EXPECT_EQ(gLog.size(), 2u);
}

TEST_F(RoutineTest, RepeatingCallCanCancelItself) {
    // A first delay of 0 means the next frame, so the single entry is from frame 1. The cancel
    // made inside the call must also prevent the repeat that would follow.
    clock.InvokeRepeating("PingAndStop", 0, 0.1f);
    Frames(5, 0.1f);
    EXPECT_EQ(gLog, Log{"Host.Ping@1"});
    EXPECT_FALSE(clock.IsInvoking("PingAndStop"));
}

TEST_F(RoutineTest, UnknownMethodIsLoggedOnceAndDropped) {
    testing::internal::CaptureStderr();
    clock.Invoke("Missing", 0.05f);
    clock.InvokeRepeating("AlsoMissing", 0, 0.02f);
    // The name is looked up when the call is due and not when it is scheduled, so an unknown
    // method counts as pending until then.
    EXPECT_TRUE(clock.IsInvoking("Missing"));
    Frames(10);
    const std::string err = testing::internal::GetCapturedStderr();
    // The repeating call could come due several times in these 10 frames, but the first failure
    // drops it, leaving one line per name.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("\"Missing\""), std::string::npos);
    EXPECT_NE(err.find("\"AlsoMissing\""), std::string::npos);
    EXPECT_FALSE(clock.IsInvoking("Missing"));
    EXPECT_FALSE(clock.IsInvoking("AlsoMissing"));
}

TEST_F(RoutineTest, StoppedRoutinesDoNotPileUpInTheQueues) {
    long at = -1;
    clock.StartRoutine(MarkWhenDone(T(), Wait(0.05f), &at));
    for (int i = 0; i < 5000; ++i) {
        // Each pass leaves two stopped routines and one cancelled call. Kept until due, they would
        // add up to 15000 entries, many of them for 100 s.
        clock.StopRoutine(clock.StartRoutine(Logs(T(), "x", {Wait(100)})));
        clock.StopRoutine(clock.StartRoutine(Logs(T(), "x", {NextPhysicsStep()})));
        clock.Invoke("Ping", 100);
        clock.CancelInvoke("Ping");
    }
    EXPECT_LT(world.routines().QueuedCount(), 1000u);
    Frames(3);
    // The routine started first is still live, and clearing out the stopped entries must not lose
    // it: 0.05 s is 3 frames.
    EXPECT_EQ(at, 3);
}

}  // namespace
