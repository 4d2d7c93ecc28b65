/*
 * Drives a TimelinePlayer inside a small test world and checks when its markers fire, what they
 * call and how play, pause, stop, wrapping and activation spans behave. Markers call methods by
 * name on a probe component, which appends each call to a static list together with the player's
 * clock at that moment. Tests build a Timeline, hand it to a player on the stage object, step the
 * world or the player by known times and then compare that list. Since the probe's state is static
 * and shared by its instances, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TimelinePlayer.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Records marker calls with the player's clock at the moment of the call.
class CueProbe : public Component {
public:
    struct Call {
        std::string method;
        double at;
        float arg;
    };
    static inline std::vector<Call> calls;
    // Not owned. It has to point at the player under test before a cue fires; while it is null,
    // calls are recorded with time -1.
    static inline TimelinePlayer* player = nullptr;
    static inline bool stopOnCue = false;

    void Cue(float arg) {
        calls.push_back({gameObject().Name() + ".Cue", player ? player->Time() : -1, arg});
        // Stopping comes after the push because Stop rewinds the clock to 0, and the call should
        // be logged with the time at which it fired.
        if (stopOnCue && player) player->Stop();
    }
    void Flash() { calls.push_back({gameObject().Name() + ".Flash", player ? player->Time() : -1, 0}); }
};
// Markers find these methods by their registered names, so the strings must match those passed to
// Marker.
ZUVO_COMPONENT(CueProbe, Component) {
    t.Method("Cue", &CueProbe::Cue);
    t.Method("Flash", &CueProbe::Flash);
}

// An empty target means the object that carries the player, which is why such calls show up as
// "Stage.".
TimelineMarker Marker(float time, std::string method, std::string target = "", MethodArg arg = {}) {
    return {time, std::move(method), BoundArgument{std::move(arg)}, std::move(target)};
}

class TimelineTest : public ::testing::Test {
protected:
    // The world has to be declared before the three references, since they are initialised from it
    // in declaration order. Confetti gets no probe because it only serves as the target of an
    // activation track.
    TimelineTest()
        : stage(tw.world.CreateObject("Stage")),
          camera(tw.world.CreateObject("Camera", &stage)),
          confetti(tw.world.CreateObject("Confetti", &stage)) {
        stage.AddComponent<CueProbe>();
        camera.AddComponent<CueProbe>();
        CueProbe::calls.clear();
        CueProbe::stopOnCue = false;
    }
    // Runs before the members are destroyed, so the static pointer is cleared while the player it
    // names still exists.
    ~TimelineTest() override { CueProbe::player = nullptr; }

    // Adds a new player to the stage on each call and points the probe at the latest one. The
    // timeline is taken by value, so a test can reuse its own copy for several players.
    TimelinePlayer& Make(Timeline timeline, TimelineWrap wrap = TimelineWrap::None) {
        auto& p = stage.AddComponent<TimelinePlayer>();
        p.timeline = std::move(timeline);
        p.wrap = wrap;
        CueProbe::player = &p;
        return p;
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : CueProbe::calls) out.push_back(c.method);
        return out;
    }

    test::TestWorld tw;
    GameObject& stage;
    GameObject& camera;
    GameObject& confetti;
};

TEST_F(TimelineTest, MarkersFireInTimeOrderAtTheirTimesOnTheirTargets) {
    Timeline t;
    t.duration = 2;
    // Authored out of order; one goes to a child, one carries an argument.
    t.markers = {Marker(1.0f, "Flash"), Marker(0.5f, "Cue", "Camera", 0.25f), Marker(0, "Flash", "Camera")};
    auto& p = Make(t);
    tw.Seconds(1.5f);
    ASSERT_EQ(Methods(), (std::vector<std::string>{"Camera.Flash", "Camera.Cue", "Stage.Flash"}));
    const double frame = test::kFrame;
    // Even a marker at 0 sees a clock that is one frame in, because time moves forward before the
    // markers are called.
    EXPECT_NEAR(CueProbe::calls[0].at, frame, 1e-6);  // the first frame
    EXPECT_NEAR(CueProbe::calls[1].at, 0.5, frame);
    EXPECT_FLOAT_EQ(CueProbe::calls[1].arg, 0.25f);
    EXPECT_NEAR(CueProbe::calls[2].at, 1.0, frame);
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(TimelineTest, OneLongFrameFiresEveryPassedMarkerInOrder) {
    Timeline t;
    t.duration = 3;
    t.markers = {Marker(2, "Cue", "", 2), Marker(1, "Cue", "", 1), Marker(2.5f, "Flash")};
    auto& p = Make(t);
    // Automatic start is turned off before the first frame, so the clock is still at 0 when Play
    // and the single 2.2 second advance run. That advance passes 1 and 2 but not 2.5.
    p.playOnAwake = false;
    tw.Frames(1);
    p.Play();
    p.Advance(2.2f);
    ASSERT_EQ(CueProbe::calls.size(), 2u);
    EXPECT_FLOAT_EQ(CueProbe::calls[0].arg, 1);
    EXPECT_FLOAT_EQ(CueProbe::calls[1].arg, 2);
}

TEST_F(TimelineTest, PauseHoldsAndStopRewindsAndReportsStopped) {
    Timeline t;
    t.duration = 2;
    t.markers = {Marker(0.5f, "Flash")};
    auto& p = Make(t);
    int stopped = 0;
    p.onStopped = [&](TimelinePlayer&) { ++stopped; };
    tw.Seconds(0.25f);
    p.Pause();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsPaused());
    const double held = p.Time();
    tw.Seconds(1);
    EXPECT_DOUBLE_EQ(p.Time(), held);
    EXPECT_TRUE(CueProbe::calls.empty());
    p.Play();  // resumes
    tw.Seconds(0.5f);
    EXPECT_EQ(CueProbe::calls.size(), 1u);
    // 0.25 s before the pause plus 0.5 s after it; the held second adds nothing.
    EXPECT_NEAR(p.Time(), 0.75, 0.02);

    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.Time(), 0);
    EXPECT_EQ(stopped, 1);
    tw.Seconds(1);
    EXPECT_EQ(CueProbe::calls.size(), 1u);
    p.Play();  // from the start again
    tw.Seconds(1);
    EXPECT_EQ(CueProbe::calls.size(), 2u);
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
    Timeline t;
    t.duration = 1;
    t.markers = {Marker(0.5f, "Flash")};
    {
        auto& p = Make(t, TimelineWrap::None);
        int stopped = 0;
        p.onStopped = [&](TimelinePlayer&) { ++stopped; };
        tw.Seconds(1.5f);
        EXPECT_FALSE(p.IsPlaying());
        EXPECT_EQ(stopped, 1);
        // The old player goes before the next block adds its own, so two players never run the
        // same timeline on the stage.
        tw.world.Destroy(p);
        tw.Frames(1);
    }
    {
        auto& p = Make(t, TimelineWrap::Hold);
        tw.Seconds(1.5f);
        EXPECT_TRUE(p.IsPlaying());
        EXPECT_DOUBLE_EQ(p.Time(), 1.0);
        tw.world.Destroy(p);
        tw.Frames(1);
    }
    CueProbe::calls.clear();
    auto& p = Make(t, TimelineWrap::Loop);
    tw.Seconds(0.2f);
    // From 0.2 the clock runs to 2.2, crossing 0.5 once in each of two passes, and wraps back to
    // 0.2.
    p.Advance(2.0f);  // two more passes over 0.5 in one go
    EXPECT_EQ(CueProbe::calls.size(), 2u);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.Time(), 0.2, 0.02);
}

TEST_F(TimelineTest, ActivationTrackShowsItsObjectDuringTheSpanAndStopRestores) {
    confetti.SetActive(false);
    Timeline t;
    t.duration = 3;
    t.activations = {{"Confetti", 1, 2}};
    auto& p = Make(t);
    tw.Seconds(0.5f);
    EXPECT_FALSE(confetti.ActiveSelf());
    tw.Seconds(1);
    EXPECT_TRUE(confetti.ActiveSelf());
    tw.Seconds(1);
    EXPECT_FALSE(confetti.ActiveSelf());
    // Jumping back into the span must show the object at once, without a frame. It also leaves
    // confetti active, so the inactive state after Stop can only come from the restore.
    p.SetTime(1.5);
    EXPECT_TRUE(confetti.ActiveSelf());
    p.Stop();
    EXPECT_FALSE(confetti.ActiveSelf());  // as before play
}

TEST_F(TimelineTest, MarkerThatStopsThePlayerEndsTheFrame) {
    Timeline t;
    t.duration = 2;
    t.markers = {Marker(0.5f, "Cue", "", 1), Marker(0.6f, "Flash")};
    auto& p = Make(t);
    CueProbe::stopOnCue = true;
    // One step passes both markers, so the missing Flash shows that stopping inside a callback
    // drops the rest of that step.
    tw.world.Step(1.0f);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"Stage.Cue"}));
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(TimelineTest, UnscaledModePlaysAtTimeScaleZero) {
    Timeline t;
    t.duration = 2;
    auto& scaled = Make(t);
    auto& unscaled = camera.AddComponent<TimelinePlayer>();
    unscaled.timeline = t;
    unscaled.updateMode = AnimUpdateMode::UnscaledTime;
    tw.world.time().SetTimeScale(0);
    tw.Seconds(0.5f);
    EXPECT_EQ(scaled.Time(), 0);
    EXPECT_NEAR(unscaled.Time(), 0.5, 1e-3);
}

}  // namespace
