#pragma once
// This frame's touch, mouse, key and axis state, built once per frame from the raw events of an
// InputSource (or pushed by code and tests). Components poll it or subscribe to finger events.
//
// Positions are screen pixels, origin bottom-left, x right, y up.
//
// A finger reports Down in the frame it touches, Held in every frame it is down (including the
// Down frame, moving or not) and Up in the frame it lifts (no Held then). Keys and the mouse
// button read the same way: Down and Up are one-frame edges, Held is true from the Down frame
// until the Up frame. A key pressed and released within one frame is seen down for that frame
// and up in the next, so polling code never misses it.
//
// A press that begins on an interactive interface element (a button, slider, toggle, an
// on-screen joystick) belongs to the interface from touch-down to lift: the game's view of the
// fingers and the mouse button, and the finger subscriptions, never see it, so dragging a
// slider cannot steer anything behind it. The interface's own routing reads PressView::All.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/RawInputEvent.h"
#include "engine/math/Types.h"
#include "engine/scene/Object.h"

namespace engine {

class World;

enum class FingerPhase : std::uint8_t { Down, Held, Up };

struct Finger {
    int id = 0;
    FingerPhase phase = FingerPhase::Down;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};  // where it touched down
    Vec2 delta{0, 0};          // movement since the previous frame
    bool onInterface = false;  // it touched down on an interactive interface element
};

// Which presses a query sees: the game's (without those the interface took) or all of them.
enum class PressView : std::uint8_t { Game, All };

// Whether a press that begins at this screen position goes to an interactive interface element.
using InterfacePressTest = std::function<bool(Vec2 screenPosition)>;

using FingerHandler = std::function<void(const Finger&)>;
// 0 is never a valid subscription.
using InputSubscription = std::uint64_t;

// The on-screen joystick: a value in -1..1 per axis and whether it is shown and in use.
struct JoystickState {
    Vec2 value{0, 0};
    bool active = false;
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Called by the world first thing each frame: polls the source, turns the raw events into
    // this frame's state and calls the finger handlers.
    void BeginFrame(World& world);

    void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    // Asked once per press, as the finger or mouse button goes down; unset, no press is the
    // interface's.
    void SetInterfacePressTest(InterfacePressTest test) { interfacePressTest_ = std::move(test); }
    InputSource* Source() const { return source_.get(); }

    // Raw events. Applied at the start of the next frame, or of this one when pushed from
    // InputSource::Poll.
    void Push(RawInputEvent event);
    void PressFinger(int id, Vec2 position);
    void MoveFinger(int id, Vec2 position);
    void ReleaseFinger(int id, Vec2 position);
    void ReleaseFinger(int id);  // where it last was
    void PressKey(std::string_view key);
    void HoldKey(std::string_view key);
    void ReleaseKey(std::string_view key);
    void PressMouse();
    void PressMouse(Vec2 position);
    void MoveMouse(Vec2 position);
    void ReleaseMouse();
    void ReleaseMouse(Vec2 position);
    void SetAxisOverride(Vec2 value);
    // Raw events waiting for the next frame (a recorder reads them after its inner source).
    const std::vector<RawInputEvent>& PendingEvents() const { return pending_; }

    // Fingers ------------------------------------------------------------------------------
    // This frame's finger reports: the Down and Up reports in the order they happened, then a
    // Held report for every finger still down.
    const std::vector<Finger>& Fingers(PressView view = PressView::Game) const {
        return view == PressView::All ? frameFingers_ : gameFingers_;
    }
    int FingerCount() const;
    bool FingerIsDown(int id, PressView view = PressView::Game) const;
    // The latest report of a finger this frame in the game's view, or null.
    const Finger* FindFinger(int id) const;

    // Mouse (primary button) ---------------------------------------------------------------
    bool MouseButtonDown(PressView view = PressView::Game) const { return mouseDown_ && Sees_(view); }
    bool MouseButtonHeld(PressView view = PressView::Game) const { return mouseHeld_ && Sees_(view); }
    bool MouseButtonUp(PressView view = PressView::Game) const { return mouseUp_ && Sees_(view); }
    Vec2 PointerPosition() const { return pointer_; }

    // Keys, by name ("J", "Escape", "Space", "Left" ...) ---------------------------------
    bool KeyDown(std::string_view key) const;
    bool KeyHeld(std::string_view key) const;
    bool KeyUp(std::string_view key) const;
    // The back key (Escape) went down this frame.
    bool BackPressed() const { return KeyDown("Escape"); }

    // Axes ---------------------------------------------------------------------------------
    // "Horizontal" (Left/A, Right/D) and "Vertical" (Down/S, Up/W) in -1..1: the keys plus the
    // on-screen joystick while it is in use (else the axis override), clamped. 0 for other names.
    float GetAxis(std::string_view axis) const;
    Vec2 AxisOverride() const { return axisOverride_; }
    const JoystickState& Joystick() const { return joystick_; }
    // For an on-screen joystick widget; takes effect at once.
    void SetJoystick(Vec2 value, bool active);

    // Finger subscriptions -----------------------------------------------------------------
    // Handlers run in the input phase of the frame, in the order of this frame's reports and
    // then of subscription. A handler whose owner was destroyed is skipped and dropped.
    InputSubscription OnFingerDown(Object& owner, FingerHandler handler);
    InputSubscription OnFingerHeld(Object& owner, FingerHandler handler);
    InputSubscription OnFingerUp(Object& owner, FingerHandler handler);
    void Unsubscribe(InputSubscription id);
    // Live subscriptions (dropped and unsubscribed ones are not counted).
    int SubscriptionCount() const;

private:
    struct KeyState {
        std::string name;
        bool held = false;
        bool down = false;
        bool up = false;
        bool releaseNextFrame = false;
    };
    struct Track {
        int id;
        Vec2 position;
        Vec2 startPosition;
        Vec2 lastFramePosition;
        bool onInterface;
    };
    struct Subscription {
        InputSubscription id;
        FingerPhase phase;
        Ref<Object> owner;
        std::shared_ptr<FingerHandler> handler;
        bool removed = false;
    };

    void ClearEdges();
    bool Sees_(PressView view) const { return view == PressView::All || !mouseOnInterface_; }
    bool OnInterface(Vec2 position) const { return interfacePressTest_ && interfacePressTest_(position); }
    void Apply(const RawInputEvent& e);
    void Dispatch();
    void Compact();
    InputSubscription Subscribe(FingerPhase phase, Object& owner, FingerHandler handler);
    KeyState* FindKey(std::string_view key);
    const KeyState* FindKey(std::string_view key) const;
    KeyState& Key(std::string_view key);
    Track* FindTrack(int id);
    float KeyAxis(std::string_view negativeA, std::string_view negativeB, std::string_view positiveA,
                  std::string_view positiveB) const;

    std::unique_ptr<InputSource> source_;
    std::vector<RawInputEvent> pending_;
    std::vector<Finger> frameFingers_;
    std::vector<Finger> gameFingers_;  // frameFingers_ without the interface's presses
    InterfacePressTest interfacePressTest_;
    bool mouseOnInterface_ = false;  // the current (or last) mouse press is the interface's
    std::vector<Track> tracks_;
    std::vector<KeyState> keys_;
    bool mouseDown_ = false;
    bool mouseHeld_ = false;
    bool mouseUp_ = false;
    Vec2 pointer_{0, 0};
    Vec2 axisOverride_{0, 0};
    JoystickState joystick_;
    std::vector<Subscription> subscriptions_;
    InputSubscription nextSubscription_ = 1;
    int dispatchDepth_ = 0;
};

}  // namespace engine
