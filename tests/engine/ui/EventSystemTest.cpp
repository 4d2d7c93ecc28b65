/*
 * Drives the interface as a player would: it places elements on canvases, feeds finger and mouse
 * input into a World, steps it, and checks who got the press, the click and the selection. The Ui
 * fixture holds the world and the list that its buttons append their names to when clicked. Press,
 * Move and Release each run one frame after giving their input, so the event system handles them
 * one at a time. Other tests let canvases come and go, watch what input the game gets to see, and
 * click by path without any pointer.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Sits on the object under test and keeps the downs and ups sent to it, which clicks alone would
// not show: a press can end with an up and no click.
class PointerLog : public Component {
public:
    struct Entry {
        bool down;
        Vec2 position;
        int finger;
        // The element the event names as pressed. After a tap on a button's label this is the
        // button, not the label.
        GameObject* pressed;
    };
    std::vector<Entry> entries;
    void PointerDown(const PointerEvent& e) override {
        entries.push_back({true, e.position, e.fingerId, e.pressedObject});
    }
    void PointerUp(const PointerEvent& e) override {
        entries.push_back({false, e.position, e.fingerId, e.pressedObject});
    }
};

// A 1080x1920 screen; elements are placed by their pixel rectangle from the parent's bottom-left.
class Ui : public testing::Test {
protected:
    GameObject& MakeCanvas(const char* name, int sortOrder = 0) {
        auto& obj = world.CreateObject(name);
        obj.AddComponent<Canvas>().sortOrder = sortOrder;
        return obj;
    }
    // Pass image = false for a bare container, or for an element that gets a Text instead, so that
    // it has no picture of its own to hit.
    GameObject& MakeElement(const char* name, GameObject& parent, Vec2 min, Vec2 max, bool image = true) {
        auto& obj = world.CreateObject(name, &parent);
        auto& rt = obj.AddComponent<RectTransform>();
        // With anchors and pivot in the bottom-left corner, position and size are plain pixels:
        // min {200, 0} and max {300, 100} give position {200, 0} and size {100, 100}.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = max - min;
        if (image) obj.AddComponent<Image>();
        return obj;
    }
    Button& MakeButton(const char* name, GameObject& parent, Vec2 min, Vec2 max) {
        auto& b = MakeElement(name, parent, min, max).AddComponent<Button>();
        // The listener keeps the pointer, not a copy of the text, so name has to outlive the
        // button; the tests pass string literals.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Uses finger 0, the one that can press interface elements.
    void Press(Vec2 p) {
        world.input().PressFinger(0, p);
        world.Step(1.0f / 60);
    }
    void Move(Vec2 p) {
        world.input().MoveFinger(0, p);
        world.Step(1.0f / 60);
    }
    void Release(Vec2 p) {
        world.input().ReleaseFinger(0, p);
        world.Step(1.0f / 60);
    }
    // Takes two frames, so the press is handled before the release arrives.
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Gives "-" where nothing is hit, so that a miss can be listed among the expected names.
    std::string TopAt(Vec2 p) {
        GameObject* o = world.events().RaycastTopmost(p);
        return o ? o->Name() : "-";
    }

    World world;
    std::vector<std::string> clicks;
};

TEST_F(Ui, PressGoesToTopmostElement) {
    // Created first but sorted above the main canvas.
    auto& overlay = MakeCanvas("Overlay", 5);
    MakeElement("Popup", overlay, {800, 1700}, {1000, 1900});
    auto& main = MakeCanvas("Main");
    // Fills the whole main canvas, so a point over an element that must not take the hit falls
    // through to "Back".
    auto& back = MakeElement("Back", main, {0, 0}, {1080, 1920});
    MakeElement("Child", back, {100, 100}, {300, 300});
    MakeElement("Later", main, {200, 200}, {400, 400});
    MakeElement("NoRaycast", main, {0, 1000}, {500, 1200}).GetComponent<Image>()->raycastTarget = false;
    MakeElement("Hidden", main, {600, 1000}, {700, 1100}).SetActive(false);
    MakeElement("DisabledImage", main, {800, 1000}, {900, 1100}).GetComponent<Image>()->SetEnabled(false);
    auto& glass = MakeElement("Glass", main, {0, 500}, {1080, 700});
    // The group also covers Glass's children. UnderGlass starts at Glass's corner and so spans y
    // 500 to 600 on screen, where the point {50, 550} tests it.
    glass.AddComponent<CanvasGroup>().blocksRaycasts = false;
    MakeElement("UnderGlass", glass, {0, 0}, {100, 100});
    // With the highest sort order and a full-screen image, this canvas would win everywhere if
    // being disabled did not take it out.
    auto& off = MakeCanvas("OffCanvas", 10);
    off.GetComponent<Canvas>()->SetEnabled(false);
    MakeElement("OffImage", off, {0, 0}, {1080, 1920});

    const std::pair<Vec2, const char*> cases[] = {
        {{150, 150}, "Child"},   // child over its parent
        {{250, 250}, "Later"},   // later sibling over the child of an earlier one
        {{900, 1800}, "Popup"},  // higher sort order wins although created first
        {{100, 1100}, "Back"},   // raycastTarget off
        {{650, 1050}, "Back"},   // inactive
        {{850, 1050}, "Back"},   // disabled graphic
        {{50, 550}, "Back"},     // under a group that lets raycasts through
        {{540, 1500}, "Back"},  {{-5, 10}, "-"},
    };
    for (const auto& [p, name] : cases) EXPECT_EQ(TopAt(p), name) << p.x << "," << p.y;

    // Later has an image and no control, yet the components on it still get the down and the up.
    auto& log = world.Find("Main/Later")->AddComponent<PointerLog>();
    Press({250, 250});
    Release({260, 250});
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(log.entries[0].down);
    EXPECT_EQ(log.entries[0].position, Vec2(250, 250));
    EXPECT_EQ(log.entries[0].pressed, &log.gameObject());
    EXPECT_FALSE(log.entries[1].down);
    EXPECT_EQ(log.entries[1].position, Vec2(260, 250));
}

// Canvases are kept registered as they come and go; equal sort orders stack in tree order,
// whatever order the canvases were switched on in.
TEST_F(Ui, CanvasesTakeTouchesAsTheyComeAndGoAndTiesStackInTreeOrder) {
    auto& first = MakeCanvas("First");
    MakeElement("FirstFull", first, {0, 0}, {1080, 1920});
    auto& second = MakeCanvas("Second");
    MakeElement("SecondFull", second, {0, 0}, {1080, 1920});
    // Both sort orders are 0, so the canvas later in the tree lies on top.
    EXPECT_EQ(TopAt({10, 10}), "SecondFull");

    // Switched off and on again: registered anew, still stacked by its place in the tree.
    first.SetActive(false);
    // Two ways to take a canvas away, deactivating its object and disabling the component; both
    // must remove it from the raycast.
    second.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(TopAt({10, 10}), "-");
    // Second comes back before First, the reverse of their tree order. If ties went by order of
    // registration, FirstFull would now be on top.
    second.GetComponent<Canvas>()->SetEnabled(true);
    first.SetActive(true);
    EXPECT_EQ(TopAt({10, 10}), "SecondFull");

    // A canvas that gains a canvas above it becomes a panel of it.
    second.transform().SetParent(&first.transform());
    first.transform().SetSiblingIndex(0);
    EXPECT_EQ(TopAt({10, 10}), "SecondFull");
    world.Destroy(second);
    // Gives the destruction a frame to go through before the next raycast.
    world.Step(1.0f / 60);
    EXPECT_EQ(TopAt({10, 10}), "FirstFull");
    // Created last, yet the sort order of -1 puts it beneath First.
    MakeElement("Late", MakeCanvas("Late", -1), {0, 0}, {1080, 1920});
    EXPECT_EQ(TopAt({10, 10}), "FirstFull");
}

TEST_F(Ui, PressOnLabelGoesToTheButtonAboveIt) {
    auto& canvas = MakeCanvas("Canvas");
    Button& next = MakeButton("Next", canvas, {100, 100}, {500, 300});
    // Measured from the button's corner at {100, 100}, the label spans {150, 150} to {450, 250} on
    // screen, so the tap at {200, 200} lands on it.
    auto& label = MakeElement("Label", next.gameObject(), {50, 50}, {350, 150}, false);
    label.AddComponent<Text>().text = "NEXT";
    auto& log = next.gameObject().AddComponent<PointerLog>();
    // The raycast itself stops at the label. The press then climbs to the nearest element above
    // that has a control, which is why the log, the click and the selection all name the button.
    EXPECT_EQ(TopAt({200, 200}), "Label");
    Tap({200, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"Next"});
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries[0].pressed, &next.gameObject());
    EXPECT_EQ(world.events().SelectedObject(), &next.gameObject());
}

TEST_F(Ui, ClickNeedsReleaseOverThePressedElement) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, {0, 0}, {100, 100});
    MakeButton("B", canvas, {200, 0}, {300, 100});
    auto& logA = world.Find("Canvas/A")->AddComponent<PointerLog>();

    Press({50, 50});
    Move({250, 50});
    // Lifted over B: A was pressed but not released on, and B was released on but not pressed, so
    // neither clicks.
    Release({250, 50});
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(logA.entries.size(), 2u);  // the up still goes to the element that got the down
    EXPECT_FALSE(logA.entries[1].down);

    Press({50, 50});
    // Leaving the element in between does no harm; what counts is where the finger lifts.
    Move({600, 600});
    Move({60, 60});
    Release({60, 60});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    clicks.clear();
    Press({600, 600});  // empty space
    Release({50, 50});
    EXPECT_TRUE(clicks.empty());
    // The click above had left A selected, and pressing empty space clears that.
    EXPECT_EQ(world.events().SelectedObject(), nullptr);
}

// A timing control clicks as the finger lands, once, however the finger leaves; a press that
// began before the control was there does not count.
TEST_F(Ui, AClickOnPressButtonTakesTheTouchItselfOnce) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("Stop", canvas, {0, 0}, {100, 100}).clickOnPress = true;
    struct Case {
        const char* name;
        Vec2 releaseAt;
    };
    for (const Case& c : {Case{"lifted over it", {50, 50}}, Case{"slid off before lifting", {400, 50}}}) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Press({90, 50});
        // The click is already there before any release.
        EXPECT_EQ(clicks, std::vector<std::string>{"Stop"});
        Move(c.releaseAt);
        Release(c.releaseAt);
        // Lifting over the button, as the first case does, must not add the usual click on
        // release.
        EXPECT_EQ(clicks.size(), 1u);
    }
    clicks.clear();
    GameObject& stop = *world.Find("Canvas/Stop");
    stop.SetActive(false);
    // The finger lands while the button is inactive. Showing the button under the held finger,
    // then moving and lifting over it, must not turn that into a press.
    Press({50, 50});
    stop.SetActive(true);
    Move({55, 50});
    Release({55, 50});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Ui, NonInteractableOrGroupBlockedButtonsIgnorePresses) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, {0, 0}, {1080, 1920});
    MakeButton("Off", canvas, {0, 0}, {100, 100}).interactable = false;
    // Elements inside count from this corner, so InLocked covers x 200 to 300 and InGhost, placed
    // the same way in Ghost, x 500 to 600.
    auto& locked = MakeElement("Locked", canvas, {200, 0}, {400, 200}, false);
    locked.AddComponent<CanvasGroup>().interactable = false;
    MakeButton("InLocked", locked, {0, 0}, {100, 100});
    auto& ghost = MakeElement("Ghost", canvas, {500, 0}, {700, 200}, false);
    ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
    MakeButton("InGhost", ghost, {0, 0}, {100, 100});

    Tap({50, 50});  // a disabled button still takes the press: nothing below is clicked
    Tap({250, 50});
    EXPECT_TRUE(clicks.empty());
    Tap({550, 50});  // the press passes through the ghost group
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});

    // Setting the flags back is enough for the next tap to click; nothing has to be rebuilt.
    world.Find("Canvas/Off")->GetComponent<Button>()->interactable = true;
    locked.GetComponent<CanvasGroup>()->interactable = true;
    clicks.clear();
    Tap({50, 50});
    Tap({250, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Off", "InLocked"}));
}

TEST_F(Ui, MouseClicksAndOneDeviceHoldsThePress) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, {0, 0}, {100, 100});
    world.input().PressMouse({50, 50});
    world.Step(1.0f / 60);
    world.input().ReleaseMouse();
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    // A live window reports the mouse as finger 0 too: still one click.
    clicks.clear();
    world.input().PressMouse({50, 50});
    world.input().PressFinger(0, {50, 50});
    world.Step(1.0f / 60);
    world.input().ReleaseMouse({50, 50});
    world.input().ReleaseFinger(0, {50, 50});
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // Neither stream's release may be left over, or the interface would still believe it is being
    // pressed.
    EXPECT_FALSE(world.events().PressActive());

    // Pressed and released within one frame, on both streams: still one click.
    clicks.clear();
    world.input().PressMouse({50, 50});
    world.input().PressFinger(0, {50, 50});
    world.input().ReleaseMouse({50, 50});
    world.input().ReleaseFinger(0, {50, 50});
    world.Step(1.0f / 60);
    // The extra frame would bring out a second click held back from the other stream.
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(Ui, OnlyFingerZeroPresses) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, {0, 0}, {100, 100});
    // Lands right on the button, so the finger number is the sole reason for no click.
    world.input().PressFinger(1, {50, 50});
    world.Step(1.0f / 60);
    world.input().ReleaseFinger(1, {50, 50});
    world.Step(1.0f / 60);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Ui, DestroyedPressTargetGetsNoRelease) {
    auto& canvas = MakeCanvas("Canvas");
    Button& a = MakeButton("A", canvas, {0, 0}, {100, 100});
    Press({50, 50});
    // The button goes while the finger is still down. The release then has nobody to go to, and
    // the press must end anyway.
    world.Destroy(a.gameObject());
    world.Step(1.0f / 60);
    Release({50, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(world.events().PressActive());
}

TEST_F(Ui, ReleaseMissedWhilePausedDoesNotLockOutTheNextPress) {
    auto& canvas = MakeCanvas("Canvas");
    auto& log = MakeButton("A", canvas, {0, 0}, {100, 100}).gameObject().AddComponent<PointerLog>();
    Press({50, 50});
    world.SetAppPaused(true);
    Release({50, 50});  // seen by input only
    world.SetAppPaused(false);
    // The first frame after the pause finds the finger already up and closes the press left open.
    world.Step(1.0f / 60);
    EXPECT_FALSE(world.events().PressActive());
    ASSERT_EQ(log.entries.size(), 2u);  // the press still ends with an up
    // A press closed this way is no click, although the finger lifted over the button.
    EXPECT_TRUE(clicks.empty());
    // A press still held from before the pause would shut this one out.
    Tap({50, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// What the game's input sees of presses: one on a control is the interface's alone, from
// touch-down to lift, wherever the finger wanders; one on a plain picture or on open screen
// is the game's.
TEST_F(Ui, APressOnAControlNeverReachesGameInput) {
    auto& canvas = MakeCanvas("Canvas");
    auto& slider = MakeElement("Slider", canvas, {0, 0}, {400, 100}).AddComponent<Slider>();
    MakeButton("Button", canvas, {500, 0}, {600, 100});
    MakeElement("Picture", canvas, {0, 500}, {400, 600});  // an image without a control

    auto& owner = world.CreateObject("Game");
    int gameReports = 0;
    world.input().OnFingerDown(owner, [&](const Finger&) { ++gameReports; });
    world.input().OnFingerHeld(owner, [&](const Finger&) { ++gameReports; });
    world.input().OnFingerUp(owner, [&](const Finger&) { ++gameReports; });
    // A game can get input through callbacks or by asking, for fingers or for the mouse button, so
    // all of these must stay silent together.
    auto gameSawNothing = [&] {
        const Input& in = world.input();
        return gameReports == 0 && in.Fingers().empty() && !in.FingerIsDown(0) && !in.FindFinger(0) &&
               in.FingerCount() == 0 && !in.MouseButtonDown() && !in.MouseButtonHeld() && !in.MouseButtonUp();
    };

    struct Case {
        const char* name;
        Vec2 start;
        bool interfaceTakesIt;
    };
    for (const Case& c :
         {Case{"slider dragged off its end", {100, 50}, true}, Case{"button", {550, 50}, true},
          Case{"picture", {100, 550}, false}, Case{"open screen", {800, 1000}, false}}) {
        SCOPED_TRACE(c.name);
        gameReports = 0;
        for (bool mouse : {false, true}) {
            SCOPED_TRACE(mouse ? "mouse" : "finger");
            // Gathers the result over press, move and release. A press the interface takes must
            // stay hidden in all three frames; for the others one sighting is enough to make this
            // false.
            bool sawNothing = true;
            // Far enough to leave whatever was pressed: the slider case goes from {100, 50} to
            // {800, 350}, well past the slider's end at x 400.
            const Vec2 far = c.start + Vec2(700, 300);
            if (mouse) {
                world.input().PressMouse(c.start);
                world.Step(1.0f / 60);
                sawNothing = sawNothing && gameSawNothing();
                world.input().MoveMouse(far);
                world.Step(1.0f / 60);
                sawNothing = sawNothing && gameSawNothing();
                world.input().ReleaseMouse(far);
                world.Step(1.0f / 60);
            } else {
                Press(c.start);
                sawNothing = sawNothing && gameSawNothing();
                Move(far);
                sawNothing = sawNothing && gameSawNothing();
                Release(far);
            }
            // Checks the release frame for both devices.
            sawNothing = sawNothing && gameSawNothing();
            EXPECT_EQ(sawNothing, c.interfaceTakesIt);
            // Keeps the finger's reports out of the mouse round.
            gameReports = 0;
        }
    }
    // The interface still had the presses: the slider followed the finger to its end.
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{}));  // released far off the button
    // The next press on open screen is the game's again.
    Press({800, 1000});
    EXPECT_EQ(gameReports, 2);  // down and held
    EXPECT_TRUE(world.input().FingerIsDown(0));
}

// One path to click and whether the click should go through. The name also becomes part of the
// test's name.
struct ClickCase {
    const char* name;
    const char* path;
    bool clicked;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter, so a failure
// shows the case name instead of raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// Ui already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ClickByPath : public Ui, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickByPath, ClicksAsAPressAndReleaseWould) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeElement("Panel", canvas, {0, 0}, {1080, 1920}, false);
    MakeButton("Next", panel, {0, 0}, {100, 100});
    // Covered by another element: a by-path click reaches it anyway.
    MakeButton("Covered", panel, {200, 0}, {300, 100});
    MakeElement("Cover", panel, {200, 0}, {300, 100});
    MakeButton("Hidden", panel, {400, 0}, {500, 100}).gameObject().SetActive(false);
    MakeButton("Off", panel, {400, 0}, {500, 100}).interactable = false;
    auto& locked = MakeElement("Locked", panel, {0, 0}, {1080, 1920}, false);
    locked.AddComponent<CanvasGroup>().interactable = false;
    MakeButton("Inside", locked, {0, 0}, {100, 100});
    auto& ghost = MakeElement("Ghost", panel, {0, 0}, {1080, 1920}, false);
    // Unlike the cover above, this does block a click by path: a group that lets raycasts through
    // makes its button unpressable in both ways.
    ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // Same name as the button in Locked; the parent in the path tells them apart.
    MakeButton("Inside", ghost, {0, 0}, {100, 100});
    MakeElement("JustImage", panel, {0, 0}, {10, 10});

    const ClickCase& c = GetParam();
    GameObject* target = world.Find(c.path);
    // The missing path has no object to put a log on, so log stays null and its checks are
    // skipped.
    PointerLog* log = target ? &target->AddComponent<PointerLog>() : nullptr;
    EXPECT_EQ(world.events().ClickByPath(c.path), c.clicked);
    EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u);
    if (log) {
        // A click that goes through sends one down and one up, as a real press would; a refused
        // one sends neither.
        EXPECT_EQ(log->entries.size(), c.clicked ? 2u : 0u);
    }
    if (c.clicked) {
        EXPECT_EQ(world.events().SelectedObject(), target);
        EXPECT_EQ(log->entries[0].pressed, target);
    }
}

// GoogleTest builds test names from the last argument, and they may not contain spaces, which is
// why the case names are single words.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickByPath,
    testing::Values(ClickCase{"Plain", "Canvas/Panel/Next", true},
                    ClickCase{"Covered", "Canvas/Panel/Covered", true},
                    ClickCase{"Missing", "Canvas/Panel/Nope", false},
                    ClickCase{"Inactive", "Canvas/Panel/Hidden", false},
                    ClickCase{"NotInteractable", "Canvas/Panel/Off", false},
                    ClickCase{"GroupNotInteractable", "Canvas/Panel/Locked/Inside", false},
                    ClickCase{"GroupLetsRaycastsThrough", "Canvas/Panel/Ghost/Inside", false},
                    ClickCase{"NoControl", "Canvas/Panel/JustImage", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ui, ClickByPathFlipsAToggle) {
    auto& canvas = MakeCanvas("Canvas");
    auto& obj = MakeElement("Sound", canvas, {0, 0}, {100, 100});
    Image* check = MakeElement("Check", obj, {0, 0}, {100, 100}).GetComponent<Image>();
    auto& toggle = obj.AddComponent<Toggle>();
    toggle.graphic = check;
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(world.events().ClickByPath("Canvas/Sound"));
    // The toggle starts on, so the first click turns it off and disables the check image with it.
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check->enabled());
    // Check is disabled by now and takes no hits, so this tap lands on Sound's own image and turns
    // the toggle back on.
    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check->enabled());
    // One report per change, carrying the new value, whether the click came by path or by finger.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
