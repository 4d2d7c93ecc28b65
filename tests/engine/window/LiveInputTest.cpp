/*
 * Turns hand-made SDL events into engine input through LiveInputSource and checks what the world's
 * Input reports frame by frame. The fixture drives the source by hand: it begins a poll, handles
 * the events, flushes merged motion and steps the world. Other tests install the source in a world
 * and push events on SDL's queue, so that World::Step does the polling. The last test wraps the
 * source in a recorder and plays the recording back in a second world.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptSource.h"
#include "engine/input/KeyNames.h"
#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/window/LiveInput.h"
#include "engine/window/ScreenMapping.h"

namespace engine {
namespace {

// Takes window points with y counted down from the top; the screen mapping later turns them into
// game pixels with y up.
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Sets only the key code and not the scancode, so these events are named by their key code.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The coordinates are fractions of the window from 0 to 1, with y down, unlike the points of the
// mouse events.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Scans the whole list because one id can appear twice in a frame, once lifted and once pressed
// again, and a lookup by id would show only one of the two.
bool Reported(const Input& in, int id, FingerPhase phase) {
    for (const Finger& f : in.Fingers())
        if (f.id == id && f.phase == phase) return true;
    return false;
}

// The default 540x960 window: game pixels are twice its points.
class LiveInputTest : public ::testing::Test {
protected:
    LiveInputTest() : mapping({540, 960}, {540, 960}) {
        // The hooks only count or append, so a test can check how often each was called and in
        // which order.
        hooks.closeRequested = [this] { ++closes; };
        hooks.backgrounded = [this](bool b) { background.push_back(b); };
        hooks.keyPressed = [this](const std::string& k) { keys.push_back(k); };
    }
    // Plays one whole frame. Handle may hold a mouse move back to merge it with later ones, so
    // FlushMotion has to come after the last event and before the step, or the final move would
    // miss this frame.
    void Feed(LiveInputSource& source, std::initializer_list<SDL_Event> events) {
        source.BeginPoll(world.input());
        for (const SDL_Event& e : events) source.Handle(e, world.input());
        source.FlushMotion(world.input());
        world.Step(1.0f / 60);
    }
    World world;
    ScreenMapping mapping;
    WindowHooks hooks;
    int closes = 0;
    std::vector<bool> background;
    std::vector<std::string> keys;
};

TEST_F(LiveInputTest, TheMouseIsFingerZeroAndTheMouseButton) {
    LiveInputSource live(mapping, nullptr, hooks);
    Input& in = world.input();
    Feed(live, {MouseMove(10, 10), MouseButton(true, 100, 200)});
    ASSERT_NE(in.FindFinger(0), nullptr);
    EXPECT_TRUE(Reported(in, 0, FingerPhase::Down));
    // The mapping takes the middle of the window point: (100 + 0.5) * 2 = 201 across, and 1920 -
    // (200 + 0.5) * 2 = 1519 up.
    EXPECT_EQ(in.FindFinger(0)->position, Vec2(201, 1519));
    EXPECT_TRUE(in.MouseButtonDown());
    EXPECT_EQ(in.PointerPosition(), Vec2(201, 1519));

    // Down is reported for the first frame only. Of the two moves the last one decides the
    // position.
    Feed(live, {MouseMove(110, 200), MouseMove(120, 210)});
    EXPECT_FALSE(Reported(in, 0, FingerPhase::Down));
    EXPECT_EQ(in.FindFinger(0)->position, Vec2(241, 1499));
    EXPECT_TRUE(in.MouseButtonHeld());

    Feed(live, {MouseButton(false, 130, 210)});
    EXPECT_TRUE(Reported(in, 0, FingerPhase::Up));
    EXPECT_TRUE(in.MouseButtonUp());
    // Moving with the button up only moves the pointer.
    Feed(live, {MouseMove(5, 5)});
    // The finger exists only while the button is held, yet the pointer still follows: (5 + 0.5) *
    // 2 = 11 and 1920 - 11 = 1909.
    EXPECT_EQ(in.FingerCount(), 0);
    EXPECT_EQ(in.PointerPosition(), Vec2(11, 1909));
}

TEST_F(LiveInputTest, AClickWithinOneFrameIsReleasedInTheNext) {
    LiveInputSource live(mapping, nullptr, hooks);
    Input& in = world.input();
    // Both events arrive before one step. The press is reported now and the release waits, so game
    // code that looks once per frame sees the click begin and then end.
    Feed(live, {MouseButton(true, 100, 200), MouseButton(false, 100, 200)});
    EXPECT_TRUE(Reported(in, 0, FingerPhase::Down));
    EXPECT_FALSE(Reported(in, 0, FingerPhase::Up));
    EXPECT_TRUE(in.MouseButtonDown());
    EXPECT_FALSE(in.MouseButtonUp());
    // A frame without events is enough to bring out the waiting release.
    Feed(live, {});
    EXPECT_TRUE(Reported(in, 0, FingerPhase::Up));
    EXPECT_TRUE(in.MouseButtonUp());
    // A finger in its Up phase is still listed by Fingers() but no longer counted.
    EXPECT_EQ(in.FingerCount(), 0);
}

// A touchpad tap through the whole path: SDL's queue, the world's input and its event system.
TEST(LiveInputClicks, ATapFlipsAToggleOnce) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    World world;
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& box = world.CreateObject("Toggle", &canvas);
    auto& rt = box.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {200, 200};
    box.AddComponent<Image>();
    auto& toggle = box.AddComponent<Toggle>();
    const ScreenMapping mapping({540, 960}, {540, 960});
    // The world takes ownership of the source, and its Step then reads SDL's queue; this test
    // never calls the source itself.
    world.input().SetSource(std::make_unique<LiveInputSource>(mapping, nullptr, WindowHooks{}));
    // Window point (50, 910) is game pixel (101, 99): inside the toggle.
    for (SDL_Event e : {MouseButton(true, 50, 910), MouseButton(false, 50, 910)}) SDL_PushEvent(&e);
    // The release comes one frame after the press, so the third step leaves room for an unwanted
    // second flip to show.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    // One flip turns the toggle from on to off; a second would have turned it on again.
    EXPECT_FALSE(toggle.isOn);
    // SDL counts subsystem starts, so each successful init needs its own quit.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(LiveInputTest, MovesBetweenOtherEventsAreMergedIntoOne) {
    LiveInputSource live(mapping, nullptr, hooks);
    // Handled without a step, so the raw events stay queued for inspection. With no button down,
    // these five moves become a single mouse move.
    for (int i = 0; i < 5; ++i) live.Handle(MouseMove(i, i), world.input());
    // A button event first sends the move held back so far, which keeps the press behind the
    // motion that led to it.
    live.Handle(MouseButton(true, 4, 4), world.input());
    for (int i = 0; i < 5; ++i) live.Handle(MouseMove(10 + i, 10), world.input());
    live.FlushMotion(world.input());
    // A reference to the live queue, so it has to be read before the world steps.
    const auto& pending = world.input().PendingEvents();
    // move, down (finger and mouse), then one move for finger and one for the mouse.
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[0].kind, RawInputKind::MouseMove);
    // Entries 1 and 2 are the press, as finger and as mouse. The five later moves leave one entry
    // for each, at the last position, (14, 10).
    EXPECT_EQ(pending[3].kind, RawInputKind::FingerMove);
    EXPECT_EQ(pending[4].position, mapping.WindowToGame({14, 10}));
}

TEST_F(LiveInputTest, TouchesTakeTheLowestFreeFingerIds) {
    LiveInputSource live(mapping, nullptr, hooks);
    Input& in = world.input();
    // SDL's ids 77 and 12 become fingers 0 and 1 in order of arrival. The fraction (0.5, 0.25)
    // maps to 1080 * 0.5 = 540 and 1920 * (1 - 0.25) = 1440, without the half-point shift of the
    // mouse.
    Feed(live, {Touch(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Touch(SDL_FINGERDOWN, 12, 0, 1)});
    EXPECT_TRUE(in.FingerIsDown(0));
    EXPECT_TRUE(in.FingerIsDown(1));
    EXPECT_EQ(in.FindFinger(0)->position, Vec2(540, 1440));
    EXPECT_EQ(in.FindFinger(1)->position, Vec2(0, 0));
    // The order matters: lifting 77 frees id 0 before touch 5 looks for the lowest free one. Touch
    // 12 keeps id 1.
    Feed(live, {Touch(SDL_FINGERUP, 77, 0.5f, 0.25f), Touch(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});
    EXPECT_TRUE(Reported(in, 0, FingerPhase::Up));
    EXPECT_TRUE(Reported(in, 0, FingerPhase::Down));  // the freed id is reused
    // While a touch holds finger 0 the mouse is only the mouse.
    Feed(live, {MouseButton(true, 1, 1)});
    EXPECT_TRUE(in.MouseButtonDown());
    // Still the two touches; the mouse press added no third finger.
    EXPECT_EQ(in.FingerCount(), 2);
}

TEST_F(LiveInputTest, KeysGoByEngineNamesAndRepeatsAreIgnored) {
    LiveInputSource live(mapping, nullptr, hooks);
    Input& in = world.input();
    Feed(live, {Key(true, SDLK_ESCAPE), Key(true, SDLK_LEFT), Key(true, SDLK_j)});
    EXPECT_TRUE(in.BackPressed());
    EXPECT_TRUE(in.KeyDown("J"));
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1);  // arrows drive the axes
    // An auto-repeat leaves the key held but gives no new KeyDown, so holding a key does not act
    // as repeated presses.
    Feed(live, {Key(true, SDLK_j, true)});
    EXPECT_FALSE(in.KeyDown("J"));
    EXPECT_TRUE(in.KeyHeld("J"));
    Feed(live, {Key(false, SDLK_j), Key(false, SDLK_LEFT)});
    EXPECT_TRUE(in.KeyUp("J"));
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
    // The hook hears first presses only, in order of arrival; the repeat and the releases add
    // nothing.
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "Left", "J"}));
}

TEST_F(LiveInputTest, WindowEventsGoToTheHooks) {
    LiveInputSource live(mapping, nullptr, hooks);
    // Traced: losing focus reports true, minimizing changes nothing more, regaining focus still
    // leaves the window minimized, and restoring it reports false. Four events make two calls.
    Feed(live, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_RESTORED)});
    // Lost focus backgrounds the window once; it is back when neither is true any more.
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Each of the two events calls the hook. SDL sends both when its last window closes, so a
    // closeRequested handler has to accept being called twice.
    Feed(live, {WindowEvent(SDL_WINDOWEVENT_CLOSE), quit});
    EXPECT_EQ(closes, 2);
}

TEST_F(LiveInputTest, WithAScriptTheWindowsOwnInputIsLeftOut) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    ScriptEvent tap;
    tap.kind = ScriptEventKind::Key;
    tap.text = "K";
    auto source = std::make_unique<LiveInputSource>(mapping, nullptr, hooks,
                                                    std::make_unique<InputScriptSource>(InputScript({tap})));
    // Taken before the move below empties the unique_ptr. It stays valid while the world's input
    // keeps this source.
    LiveInputSource* live = source.get();
    world.input().SetSource(std::move(source));
    // The events go through SDL's real queue, so the source does read them and has to decide what
    // to pass on.
    for (SDL_Event e : {MouseButton(true, 10, 10), Key(true, SDLK_F1)}) SDL_PushEvent(&e);
    world.Step(1.0f / 60);
    EXPECT_EQ(world.input().FingerCount(), 0);
    EXPECT_FALSE(world.input().MouseButtonHeld());
    EXPECT_FALSE(world.input().KeyHeld("F1"));
    EXPECT_TRUE(world.input().KeyDown("K"));            // the script plays instead
    EXPECT_EQ(keys, (std::vector<std::string>{"F1"}));  // and the window's shortcuts still work
    // With a script attached, the source is finished once the script has played its last event.
    EXPECT_TRUE(live->Finished());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(KeyNames, EveryNameGivenIsAKeyTheEngineKnows) {
    // Covers the ASCII key codes. A code may have no name, but a name the engine does not know
    // would be a key no game code could ask for.
    for (SDL_Keycode k = 0; k < 128; ++k) {
        const std::string name = KeyNameOf(k);
        if (!name.empty()) {
            EXPECT_TRUE(IsKnownKey(name)) << k << " -> " << name;
        }
    }
    // These codes lie outside the ASCII range and must all have a name, so there is no skip here.
    for (SDL_Keycode k : {SDLK_F1, SDLK_F12, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_LSHIFT,
                          SDLK_RCTRL, SDLK_LALT, SDLK_HOME, SDLK_PAGEDOWN, SDLK_KP_ENTER, SDLK_AC_BACK}) {
        const std::string name = KeyNameOf(k);
        EXPECT_TRUE(IsKnownKey(name)) << k << " -> " << name;
    }
    // The back key shares Escape's name, the key that also sets BackPressed().
    EXPECT_EQ(KeyNameOf(SDLK_AC_BACK), "Escape");
    // A layout without Latin letters still reports letter keys by position.
    EXPECT_EQ(KeyNameOf(0x0434, SDL_SCANCODE_L), "L");
    // The empty string means the key has no engine name, which is what the ASCII loop above tests
    // for.
    EXPECT_EQ(KeyNameOf(SDLK_CAPSLOCK), "");
}

// Recording what the window delivers and playing the recording back gives every frame the same
// input state, so a recorded session replays to the same result.
TEST(LiveInputRecording, ReplayingARecordingReproducesEveryFrame) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    const ScreenMapping mapping({540, 960}, {540, 960});
    // Window events per frame (empty frames included): press, drag, release, keys, a second touch.
    const std::vector<std::vector<SDL_Event>> frames = {
        {MouseMove(50, 60)},
        {MouseButton(true, 100, 800)},
        {},
        {MouseMove(120, 780), MouseMove(140, 760)},
        {MouseButton(false, 150, 750), Key(true, SDLK_SPACE)},
        {Touch(SDL_FINGERDOWN, 3, 0.5f, 0.5f)},
        {Touch(SDL_FINGERMOTION, 3, 0.6f, 0.5f), Key(true, SDLK_RIGHT)},
        {Key(false, SDLK_SPACE), Touch(SDL_FINGERUP, 3, 0.6f, 0.5f)},
        {Key(true, SDLK_a), Key(false, SDLK_a)},
        {},
        {Key(false, SDLK_RIGHT)},
        {},
    };
    // Holds one frame's observable input. The defaulted comparison is exact for the floats too, so
    // a position that loses a digit in the recording or its JSON fails the replay.
    struct Snapshot {
        std::vector<std::tuple<int, int, float, float>> fingers;
        bool mouseDown, mouseHeld, mouseUp;
        Vec2 pointer;
        bool spaceHeld, aDown, aUp;
        float horizontal;
        bool operator==(const Snapshot&) const = default;
    };
    auto snap = [](const Input& in) {
        // The empty braces zero the bools and the float, which have no initializers of their own.
        Snapshot s{};
        for (const Finger& f : in.Fingers())
            s.fingers.emplace_back(f.id, static_cast<int>(f.phase), f.position.x, f.position.y);
        s.mouseDown = in.MouseButtonDown();
        s.mouseHeld = in.MouseButtonHeld();
        s.mouseUp = in.MouseButtonUp();
        s.pointer = in.PointerPosition();
        s.spaceHeld = in.KeyHeld("Space");
        s.aDown = in.KeyDown("A");
        s.aUp = in.KeyUp("A");
        s.horizontal = in.GetAxis("Horizontal");
        return s;
    };

    std::vector<Snapshot> live;
    InputScript recorded;
    {
        World world;
        // The recorder wraps the live source, so the world still receives the window's input while
        // it is written down.
        auto recorder = std::make_unique<InputRecorder>(
            std::make_unique<LiveInputSource>(mapping, nullptr, WindowHooks{}));
        InputRecorder* rec = recorder.get();
        world.input().SetSource(std::move(recorder));
        // Empty frames are stepped and captured too, which keeps the gaps between events in the
        // recording.
        for (const auto& events : frames) {
            for (SDL_Event e : events) SDL_PushEvent(&e);
            world.Step(1.0f / 60);
            live.push_back(snap(world.input()));
        }
        // Copied out before the block ends, because the world owns the recorder and takes it along
        // when destroyed.
        recorded = rec->Script();
    }
    // The script survives being written out and read back.
    std::string error;
    auto reread = InputScript::FromJson(recorded.ToJson(), error);
    ASSERT_TRUE(reread) << error;
    World replay;
    replay.input().SetSource(std::make_unique<InputScriptSource>(std::move(*reread)));
    // Steps by the same 1/60 second as the recording, so frame i here compares with frame i there.
    for (size_t i = 0; i < frames.size(); ++i) {
        replay.Step(1.0f / 60);
        EXPECT_TRUE(snap(replay.input()) == live[i]) << "frame " << i;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace engine
