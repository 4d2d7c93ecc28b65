/*
 * Drives a World through object creation, frames, destruction, scene loads and app pause, and
 * checks which component hooks run and in what order. Recorder components append their hooks to
 * one shared log, gLog. A test steps the world, then compares the log with the expected lines,
 * often narrowed to one hook by Only(). Because the log is global, the fixture empties it before
 * each test, and tests empty it again to cut away the hooks of their own setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Global because a Recorder has no link to the fixture. Lines appear in the order the hooks were
// called, so comparing the whole vector also checks the order.
std::vector<std::string> gLog;

// Writes every hook it receives into gLog as "<name>.<hook>".
class Recorder : public Component {
public:
    // The default label serves tests with a single recorder that look only at the hook suffix.
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    void Created() override { gLog.push_back(label + ".Created"); }
    void Started() override { gLog.push_back(label + ".Started"); }
    void Enabled() override { gLog.push_back(label + ".Enabled"); }
    void Disabled() override { gLog.push_back(label + ".Disabled"); }
    void Frame() override { gLog.push_back(label + ".Frame"); }
    void LateFrame() override { gLog.push_back(label + ".LateFrame"); }
    void PhysicsStep() override { gLog.push_back(label + ".PhysicsStep"); }
    void Destroyed() override { gLog.push_back(label + ".Destroyed"); }
    // The flag becomes two different suffixes, so the log tells a pause from a resume.
    void AppPaused(bool paused) override { gLog.push_back(label + (paused ? ".Paused" : ".Resumed")); }
    void AppQuitting() override { gLog.push_back(label + ".Quitting"); }
};

// Spawns a Recorder during its first Frame.
class Spawner : public Component {
public:
    void Frame() override {
        // Without this guard each frame would add another Recorder, and the counts of 1 checked
        // after the second frame would fail.
        if (spawned) return;
        spawned = true;
        // The new component arrives while the world is still running this frame's hooks, which is
        // the case under test.
        world().CreateObject("Spawned").AddComponent<Recorder>("spawned");
    }
    bool spawned = false;
};

// In its Frame switches one started component on and another off.
class Switcher : public Component {
public:
    // Both pointers may stay null, which leaves that side alone. A recorder set here must outlive
    // the frames in which the switcher runs.
    Recorder* on = nullptr;
    Recorder* off = nullptr;
    void Frame() override {
        if (on) on->SetEnabled(true);
        if (off) off->SetEnabled(false);
    }
};

// Carries a plain value, a reference to an object and a reference to a component, so that copying
// an object can be checked for each kind of field.
class Linked : public Component {
public:
    int value = 0;
    Ref<GameObject> target;
    Ref<Linked> partner;
};

// Pairs each field with a name for reflection. A new field that the copy test should cover needs
// its line here too.
ZUVO_COMPONENT(Linked, Component) {
    t.Field("value", &Linked::value);
    t.Field("target", &Linked::target);
    t.Field("partner", &Linked::partner);
}

// Returns the log lines that end in suffix, in logged order. The size check comes first because
// the subtraction would wrap for a short line: "r.Frame" has 7 characters, ".PhysicsStep" has 12.
// Pass the dot as well, since "Frame" would also match "a.LateFrame" while ".Frame" does not.
std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& s : gLog)
        if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(s);
    return out;
}

class WorldTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the log is empty when the test body starts.
    void SetUp() override { gLog.clear(); }
    test::TestWorld tw;
    // Refers into tw, so tw has to be declared first.
    World& world = tw.world;
};

// Created and Enabled run inside AddComponent, before any step. Started waits for the first step
// and comes ahead of the other per-frame hooks.
TEST_F(WorldTest, HooksRunInFrameOrder) {
    world.CreateObject("A").AddComponent<Recorder>("a");
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Created", "a.Enabled"}));
    gLog.clear();
    // At 50 physics steps per second, 0.02 s is worth exactly one, so PhysicsStep shows up once.
    world.Step(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Started", "a.PhysicsStep", "a.Frame", "a.LateFrame"}));
}

// Physics steps follow scaled time, while Frame runs once per rendered frame at any scale. At
// scale 0.5 one real second is half a game second, which gives 25 steps but still 60 frames; at
// scale 0 no physics runs at all.
TEST_F(WorldTest, PhysicsStepsFollowScaledTime) {
    world.CreateObject("A").AddComponent<Recorder>();
    struct Case {
        float timeScale;
        size_t stepsPerSecond;
    };
    // The cases share one world, so its clocks run on from case to case. Only the log starts
    // afresh.
    for (Case c : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
        world.time().SetTimeScale(c.timeScale);
        gLog.clear();
        tw.Seconds(1);
        EXPECT_EQ(Only(".PhysicsStep").size(), c.stepsPerSecond) << "time scale " << c.timeScale;
        EXPECT_EQ(Only(".Frame").size(), 60u);
    }
}

TEST_F(WorldTest, ClocksAndFrameCount) {
    world.time().SetTimeScale(0.5f);
    // 120 frames of 1/60 s are 2 s of real time and, at half scale, 1 s of game time. The
    // tolerances absorb the rounding from adding up small float steps.
    tw.Frames(120);
    EXPECT_EQ(world.time().FrameCount(), 120);
    EXPECT_NEAR(world.time().RealtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_NEAR(world.time().GameTime(), 1.0, 1e-4);
    EXPECT_NEAR(world.time().DeltaTime(), test::kFrame * 0.5f, 1e-6);
    EXPECT_NEAR(world.time().UnscaledDeltaTime(), test::kFrame, 1e-6);
}

// A component added to an inactive object gets no hook, not even Created, until the object is
// activated.
TEST_F(WorldTest, InactiveObjectWaitsForActivation) {
    GameObject& obj = world.CreateObject("A");
    obj.SetActive(false);
    obj.AddComponent<Recorder>();
    tw.Frames(2);
    EXPECT_TRUE(gLog.empty());

    obj.SetActive(true);
    tw.Frames(1);
    // Switching off and on between two frames adds one Disabled and one Enabled but repeats
    // neither Created nor Started. Enabled therefore totals 2, and Frame also totals 2 because no
    // frame was missed.
    obj.SetActive(false);
    obj.SetActive(true);
    tw.Frames(1);
    EXPECT_EQ(Only(".Created").size(), 1u);
    EXPECT_EQ(Only(".Started").size(), 1u);
    EXPECT_EQ(Only(".Enabled").size(), 2u);
    EXPECT_EQ(Only(".Disabled").size(), 1u);
    EXPECT_EQ(Only(".Frame").size(), 2u);
}

TEST_F(WorldTest, ParentDeactivationReachesChildren) {
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent);
    child.AddComponent<Recorder>();
    parent.SetActive(false);
    // ActiveSelf is the object's own switch and stays on. ActiveInHierarchy also takes the parents
    // into account.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    tw.Frames(1);
    EXPECT_TRUE(Only(".Frame").empty());
    // The recorder was already enabled when its parent went off, so it is told once.
    EXPECT_EQ(Only(".Disabled").size(), 1u);
}

TEST_F(WorldTest, DisabledComponentSkipsFrameButStaysCreated) {
    auto& r = world.CreateObject("A").AddComponent<Recorder>();
    r.SetEnabled(false);
    tw.Frames(1);
    EXPECT_TRUE(Only(".Frame").empty());
    // Started is put off until a frame finds the component enabled, so a component may be created
    // long before it starts.
    EXPECT_TRUE(Only(".Started").empty());
    r.SetEnabled(true);
    tw.Frames(1);
    EXPECT_EQ(Only(".Started").size(), 1u);
    EXPECT_EQ(Only(".Frame").size(), 1u);
}

// The three components take their turns in the order they were created: switcher, later, other.
// The switcher therefore changes the two recorders before their turn in the same frame.
TEST_F(WorldTest, ComponentsSwitchedMidFrameRunByTheirStateWhenTheirTurnComes) {
    auto& switcher = world.CreateObject("S").AddComponent<Switcher>();
    auto& later = world.CreateObject("L").AddComponent<Recorder>("later");
    auto& other = world.CreateObject("O").AddComponent<Recorder>("other");
    tw.Frames(1);  // both start
    later.SetEnabled(false);
    tw.Frames(1);
    gLog.clear();

    switcher.on = &later;
    switcher.off = &other;
    tw.Frames(1);
    // The recorder switched on runs in this very frame, and the one switched off is already
    // skipped.
    EXPECT_EQ(Only(".Frame"), (std::vector<std::string>{"later.Frame"}));
    gLog.clear();
    switcher.on = &other;
    // Null keeps the switcher away from the recorder that is now running, so both are expected
    // below.
    switcher.off = nullptr;
    tw.Frames(1);
    EXPECT_EQ(Only(".Frame"), (std::vector<std::string>{"later.Frame", "other.Frame"}));
}

TEST_F(WorldTest, ComponentCreatedDuringFrameStartsNextFrame) {
    world.CreateObject("S").AddComponent<Spawner>();
    tw.Frames(1);
    // Created runs at once inside AddComponent, but the component takes no part in the frame that
    // made it.
    EXPECT_TRUE(Only("spawned.Frame").empty());
    EXPECT_EQ(Only("spawned.Created").size(), 1u);
    tw.Frames(1);
    EXPECT_EQ(Only("spawned.Started").size(), 1u);
    EXPECT_EQ(Only("spawned.Frame").size(), 1u);
}

// Destroying a parent takes its children and their components along. The plain references dangle
// once the frame has ended, so from then on only the Ref handles may be asked.
TEST_F(WorldTest, DestroyHappensAtEndOfFrameAndEmptiesHandles) {
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent);
    auto& r = child.AddComponent<Recorder>();
    Ref<GameObject> parentRef(&parent);
    Ref<Recorder> recorderRef(&r);
    tw.Frames(1);

    world.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    tw.Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    // An emptied handle still knows that its target was destroyed.
    EXPECT_TRUE(recorderRef.WasDestroyed());
    EXPECT_EQ(Only(".Disabled").size(), 1u);
    EXPECT_EQ(Only(".Destroyed").size(), 1u);
    EXPECT_TRUE(world.ActiveScene().Roots().empty());
}

TEST_F(WorldTest, DelayedDestroyAndComponentDestroy) {
    GameObject& obj = world.CreateObject("A");
    Ref<GameObject> ref(&obj);
    world.Destroy(obj, 0.5f);
    // 0.45 s lies before the 0.5 s delay and the next 0.1 s leads past it. The margin of 0.05 s is
    // three frames on either side, so rounding in the clock can't tip the result.
    tw.Seconds(0.45f);
    EXPECT_TRUE(ref);
    tw.Seconds(0.1f);
    EXPECT_FALSE(ref);

    GameObject& other = world.CreateObject("B");
    auto& r = other.AddComponent<Recorder>();
    // Destroying a component leaves its object in place, so the object can still be asked for it
    // afterwards.
    world.Destroy(r);
    tw.Frames(1);
    EXPECT_EQ(other.GetComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, AppPauseAndQuitReachLiveComponents) {
    world.CreateObject("A").AddComponent<Recorder>("a");
    gLog.clear();
    world.SetAppPaused(true);
    tw.Frames(3);  // a paused app runs no frames
    world.SetAppPaused(false);
    world.Quit();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Paused", "a.Resumed", "a.Quitting"}));
    EXPECT_TRUE(world.QuitRequested());
    // Real time runs on during the pause, three frames' worth, while the frame count stands still.
    EXPECT_EQ(world.time().FrameCount(), 0);
    EXPECT_NEAR(world.time().RealtimeSinceStartup(), 3 * test::kFrame, 1e-6);
}

// A reference to something inside the copied tree must lead to its counterpart in the copy; a
// reference to something outside keeps its target. Here a points at the inner object and its
// component, and b points at an object outside the tree.
TEST_F(WorldTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    GameObject& outside = world.CreateObject("Outside");
    GameObject& original = world.CreateObject("Original");
    GameObject& inner = world.CreateObject("Inner", &original);
    auto& a = original.AddComponent<Linked>();
    auto& b = inner.AddComponent<Linked>();
    a.value = 7;
    a.target = &inner;
    a.partner = &b;
    b.target = &outside;
    original.transform().SetLocalPosition({1, 2, 3});

    GameObject& copy = world.Instantiate(original);
    auto* ca = copy.GetComponent<Linked>();
    ASSERT_NE(ca, nullptr);
    // Inner is the only child of the original, so child 0 of the copy is Inner's copy.
    GameObject* copyInner = &copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->target.Get(), copyInner);
    EXPECT_EQ(ca->partner.Get(), copyInner->GetComponent<Linked>());
    EXPECT_EQ(copyInner->GetComponent<Linked>()->target.Get(), &outside);
    // Neither object has a parent, so the local position set above equals the world position.
    EXPECT_EQ(copy.transform().Position(), Vec3(1, 2, 3));
    EXPECT_NE(&copy, &original);
}

TEST_F(WorldTest, SearchesSkipInactiveUnlessAsked) {
    GameObject& a = world.CreateObject("A");
    a.SetTag("Player");
    a.AddComponent<Linked>();
    a.SetActive(false);
    EXPECT_EQ(world.FindFirst<Linked>(), nullptr);
    // The argument asks for inactive objects to be included.
    EXPECT_NE(world.FindFirst<Linked>(true), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    a.SetActive(true);
    EXPECT_EQ(world.FindWithTag("Player"), &a);
}

// A scene source serving two tiny scenes from code.
class CodeScenes : public SceneSource {
public:
    std::vector<std::string> SceneNames() const override { return {"One", "Two"}; }
    // Fills the scene with one root, "<name>Root", whose recorder is labelled with the scene's
    // name. A log line such as "One.Destroyed" therefore tells which scene it came from. On
    // failure it returns false with the reason in error.
    bool BuildScene(std::string_view name, Scene& into, std::string& error) override {
        if (name == "Broken") {
            error = "broken";
            return false;
        }
        into.CreateObject(std::string(name) + "Root").AddComponent<Recorder>(std::string(name));
        return true;
    }
};

TEST_F(WorldTest, SceneLoadReplacesSceneButKeepsKeptObjects) {
    CodeScenes scenes;
    world.SetSceneSource(&scenes);
    ASSERT_TRUE(world.LoadSceneNow("One"));
    GameObject& kept = world.CreateObject("Kept");
    // The object was made while One was active and would otherwise go with it.
    world.KeepAlive(kept);
    Ref<GameObject> oneRoot(world.Find("OneRoot"));
    tw.Frames(1);

    EXPECT_TRUE(world.LoadScene("Two"));
    // The source doesn't list this name, so the request is refused at once. The accepted request
    // for Two must survive that.
    EXPECT_FALSE(world.LoadScene("Missing"));
    tw.Frames(1);
    EXPECT_FALSE(oneRoot);
    EXPECT_EQ(Only("One.Destroyed").size(), 1u);
    EXPECT_EQ(world.ActiveScene().Name(), "Two");
    EXPECT_EQ(world.Find("Kept"), &kept);
    // Two's recorder arrived during the frame before, so it gets one more frame to start in.
    tw.Frames(1);
    EXPECT_EQ(Only("Two.Started").size(), 1u);
}

TEST_F(WorldTest, BackgroundLoadHoldsAtNinetyPercent) {
    CodeScenes scenes;
    world.SetSceneSource(&scenes);
    ASSERT_TRUE(world.LoadSceneNow("One"));
    auto load = world.LoadSceneAsync("Two");
    ASSERT_NE(load, nullptr);
    // Set before any frame runs, so that the load can't switch scenes first. While it is false,
    // progress stops at 0.9 and the old scene stays active however many frames pass.
    load->allowSceneActivation = false;
    tw.Frames(30);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "One");

    load->allowSceneActivation = true;
    tw.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveScene().Name(), "Two");
    // An unknown name gives null instead of a load that fails later, so callers must check the
    // result.
    EXPECT_EQ(world.LoadSceneAsync("Nope"), nullptr);
}

}  // namespace
