/*
 * Turns queued raw events into per-frame finger, mouse, key and axis state. The Press, Move,
 * Release and similar calls only append to pending_; BeginFrame clears last frame's edges, polls
 * the source, applies the queue in order, adds the Held reports and then runs the finger handlers.
 * Tracks and key entries persist between frames, while the finger reports are rebuilt each time.
 * Whether a press belongs to the interface is decided once, when it begins, and remembered until
 * it ends.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input() = default;
Input::~Input() = default;

void Input::BeginFrame(World& world) {
    ClearEdges();
    // Polled before the queue is taken, so what the source pushes is applied in this same frame.
    if (source_) source_->Poll(world, *this);
    // Events pushed by a handler below wait for the next frame.
    auto events = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers
    // can push again.
    pending_.clear();
    for (const auto& e : events) Apply(e);
    // Runs after all events: a finger that touched down this frame gets Held as well as Down, and
    // a lifted one has already lost its track. Several moves merge into one delta: from x 10
    // through 12 to 15 reports 5.
    for (auto& t : tracks_) {
        frameFingers_.push_back({t.id, FingerPhase::Held, t.position, t.startPosition,
                                 t.position - t.lastFramePosition, t.onInterface});
        t.lastFramePosition = t.position;
    }
    // Filled completely before Dispatch, so handlers that query the fingers see the whole frame.
    for (const Finger& f : frameFingers_)
        if (!f.onInterface) gameFingers_.push_back(f);
    Dispatch();
}

void Input::ClearEdges() {
    frameFingers_.clear();
    gameFingers_.clear();
    mouseDown_ = mouseUp_ = false;
    for (auto& k : keys_) {
        k.down = k.up = false;
        // Finishes a press whose release was put off: the key was down last frame and reads as up
        // in this one.
        if (k.releaseNextFrame && k.held) {
            k.held = false;
            k.up = true;
        }
        k.releaseNextFrame = false;
    }
    // A key that has just turned up stays for this frame so KeyUp can report it; the next call
    // resets up and drops the entry.
    std::erase_if(keys_, [](const KeyState& k) { return !k.held && !k.up; });
}

// Raw events -------------------------------------------------------------------------------

void Input::Push(RawInputEvent event) {
    pending_.push_back(std::move(event));
}

void Input::PressFinger(int id, Vec2 position) {
    Push({RawInputKind::FingerDown, id, position, true, {}, {}});
}
void Input::MoveFinger(int id, Vec2 position) {
    Push({RawInputKind::FingerMove, id, position, true, {}, {}});
}
void Input::ReleaseFinger(int id, Vec2 position) {
    Push({RawInputKind::FingerUp, id, position, true, {}, {}});
}
void Input::ReleaseFinger(int id) {
    Push({RawInputKind::FingerUp, id, {}, false, {}, {}});
}
void Input::PressKey(std::string_view key) {
    Push({RawInputKind::KeyPress, 0, {}, false, std::string(key), {}});
}
void Input::HoldKey(std::string_view key) {
    Push({RawInputKind::KeyDown, 0, {}, false, std::string(key), {}});
}
void Input::ReleaseKey(std::string_view key) {
    Push({RawInputKind::KeyUp, 0, {}, false, std::string(key), {}});
}
void Input::PressMouse() {
    Push({RawInputKind::MouseDown, 0, {}, false, {}, {}});
}
void Input::PressMouse(Vec2 position) {
    Push({RawInputKind::MouseDown, 0, position, true, {}, {}});
}
void Input::MoveMouse(Vec2 position) {
    Push({RawInputKind::MouseMove, 0, position, true, {}, {}});
}
void Input::ReleaseMouse() {
    Push({RawInputKind::MouseUp, 0, {}, false, {}, {}});
}
void Input::ReleaseMouse(Vec2 position) {
    Push({RawInputKind::MouseUp, 0, position, true, {}, {}});
}
void Input::SetAxisOverride(Vec2 value) {
    Push({RawInputKind::Axis, 0, {}, false, {}, value});
}

void Input::Apply(const RawInputEvent& e) {
    switch (e.kind) {
        case RawInputKind::FingerDown: {
            if (Track* t = FindTrack(e.id)) {
                // A second down for a finger we think is down: the up went missing; treat as a move.
                t->position = e.position;
                break;
            }
            // Tested at touch-down only. The answer is stored in the track, so a finger that later
            // slides on or off an element keeps its side.
            const bool onInterface = OnInterface(e.position);
            tracks_.push_back({e.id, e.position, e.position, e.position, onInterface});
            frameFingers_.push_back({e.id, FingerPhase::Down, e.position, e.position, {0, 0}, onInterface});
            break;
        }
        case RawInputKind::FingerMove:
            if (Track* t = FindTrack(e.id)) t->position = e.position;
            break;
        case RawInputKind::FingerUp: {
            Track* t = FindTrack(e.id);
            if (!t) break;
            if (e.hasPosition) t->position = e.position;
            // Reported before the erase because t points into tracks_. The delta includes movement
            // made earlier in this frame, which no Held report will carry.
            frameFingers_.push_back({t->id, FingerPhase::Up, t->position, t->startPosition,
                                     t->position - t->lastFramePosition, t->onInterface});
            tracks_.erase(tracks_.begin() + (t - tracks_.data()));
            break;
        }
        case RawInputKind::KeyPress:
        case RawInputKind::KeyDown: {
            KeyState& k = Key(e.key);
            if (!k.held) {
                k.held = true;
                k.down = true;
            }
            // The last event wins: KeyPress schedules the release, and a KeyDown after it in the
            // same frame cancels that, leaving the key held.
            k.releaseNextFrame = e.kind == RawInputKind::KeyPress;
            break;
        }
        case RawInputKind::KeyUp: {
            KeyState* k = FindKey(e.key);
            if (!k || !k->held) break;
            // Pressed and released within one frame: held stays true for now and ClearEdges turns
            // the key up next frame, so the down edge and the up edge fall in separate frames.
            if (k->down) {
                k->releaseNextFrame = true;
            } else {
                k->held = false;
                k->up = true;
            }
            break;
        }
        case RawInputKind::MouseDown:
            if (e.hasPosition) pointer_ = e.position;
            if (!mouseHeld_) {
                mouseHeld_ = true;
                mouseDown_ = true;
                // Tested after pointer_ is updated, so a press with a position is judged there and
                // one without at the last known pointer. The flag outlives the release, which
                // keeps the Up edge hidden from the game too.
                mouseOnInterface_ = OnInterface(pointer_);
            }
            break;
        case RawInputKind::MouseMove:
            pointer_ = e.position;
            break;
        case RawInputKind::MouseUp:
            if (e.hasPosition) pointer_ = e.position;
            if (mouseHeld_) {
                mouseHeld_ = false;
                mouseUp_ = true;
            }
            break;
        case RawInputKind::Axis:
            // Stays in force until another axis event replaces it; a zero value also marks the
            // joystick as not in use.
            axisOverride_ = glm::clamp(e.axis, Vec2(-1), Vec2(1));
            joystick_.value = axisOverride_;
            joystick_.active = axisOverride_ != Vec2(0, 0);
            break;
    }
}

// Queries ----------------------------------------------------------------------------------

int Input::FingerCount() const {
    return static_cast<int>(
        std::count_if(tracks_.begin(), tracks_.end(), [](const Track& t) { return !t.onInterface; }));
}

bool Input::FingerIsDown(int id, PressView view) const {
    return std::any_of(tracks_.begin(), tracks_.end(), [id, view](const Track& t) {
        return t.id == id && (view == PressView::All || !t.onInterface);
    });
}

// Searches from the back because Held reports follow the Down and Up ones: a finger that touched
// down this frame and is still down is returned as Held.
const Finger* Input::FindFinger(int id) const {
    for (auto it = gameFingers_.rbegin(); it != gameFingers_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

// The pointer goes stale once tracks_ gains or loses an element.
Input::Track* Input::FindTrack(int id) {
    for (auto& t : tracks_)
        if (t.id == id) return &t;
    return nullptr;
}

const Input::KeyState* Input::FindKey(std::string_view key) const {
    for (const auto& k : keys_)
        if (k.name == key) return &k;
    return nullptr;
}

Input::KeyState* Input::FindKey(std::string_view key) {
    return const_cast<KeyState*>(static_cast<const Input*>(this)->FindKey(key));
}

// Adds an entry with all flags false if the name is new. The caller must set held before the next
// ClearEdges, which would otherwise drop it. A later insertion can invalidate the reference.
Input::KeyState& Input::Key(std::string_view key) {
    if (KeyState* k = FindKey(key)) return *k;
    keys_.push_back({std::string(key)});
    return keys_.back();
}

bool Input::KeyDown(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->down;
}

bool Input::KeyHeld(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->held;
}

bool Input::KeyUp(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->up;
}

// Opposite directions cancel to 0, and two keys for the same direction count once.
float Input::KeyAxis(std::string_view negativeA, std::string_view negativeB, std::string_view positiveA,
                     std::string_view positiveB) const {
    float v = 0;
    if (KeyHeld(negativeA) || KeyHeld(negativeB)) v -= 1;
    if (KeyHeld(positiveA) || KeyHeld(positiveB)) v += 1;
    return v;
}

// Keys and stick add up before clamping: D with a stick x of 0.5 gives 1, A with the same stick
// gives -0.5.
float Input::GetAxis(std::string_view axis) const {
    // A joystick in use stands in for the override (an axis event sets both to the same value).
    const Vec2 stick = joystick_.active ? joystick_.value : axisOverride_;
    if (axis == "Horizontal") return std::clamp(KeyAxis("Left", "A", "Right", "D") + stick.x, -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(KeyAxis("Down", "S", "Up", "W") + stick.y, -1.0f, 1.0f);
    return 0;
}

// Leaves axisOverride_ alone, so once the joystick goes inactive GetAxis falls back to the last
// override.
void Input::SetJoystick(Vec2 value, bool active) {
    joystick_.value = glm::clamp(value, Vec2(-1), Vec2(1));
    joystick_.active = active;
}

// Subscriptions ----------------------------------------------------------------------------

InputSubscription Input::OnFingerDown(Object& owner, FingerHandler handler) {
    return Subscribe(FingerPhase::Down, owner, std::move(handler));
}
InputSubscription Input::OnFingerHeld(Object& owner, FingerHandler handler) {
    return Subscribe(FingerPhase::Held, owner, std::move(handler));
}
InputSubscription Input::OnFingerUp(Object& owner, FingerHandler handler) {
    return Subscribe(FingerPhase::Up, owner, std::move(handler));
}

// Ids count up and are not reused, so an old id cannot remove a newer subscription.
InputSubscription Input::Subscribe(FingerPhase phase, Object& owner, FingerHandler handler) {
    const InputSubscription id = nextSubscription_++;
    subscriptions_.push_back(
        {id, phase, Ref<Object>(&owner), std::make_shared<FingerHandler>(std::move(handler)), false});
    return id;
}

// Marks first and erases through Compact, so a handler may unsubscribe itself or others while
// Dispatch is looping. An unknown id marks nothing.
void Input::Unsubscribe(InputSubscription id) {
    for (auto& s : subscriptions_)
        if (s.id == id) s.removed = true;
    Compact();
}

int Input::SubscriptionCount() const {
    return static_cast<int>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                          [](const Subscription& s) { return !s.removed && s.owner; }));
}

void Input::Compact() {
    // Entries stay in place while handlers run, so indices in the loop below stay valid.
    if (dispatchDepth_ > 0) return;
    std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed || !s.owner; });
}

void Input::Dispatch() {
    if (subscriptions_.empty()) return;
    ++dispatchDepth_;
    // The count is taken anew for each report, so a Down handler that subscribes to Held already
    // receives this frame's Held reports, which come later in the list.
    for (const Finger& f : gameFingers_) {
        // Subscriptions added by a handler start with the next report.
        const size_t n = subscriptions_.size();
        for (size_t i = 0; i < n; ++i) {
            Subscription& s = subscriptions_[i];
            // Checked right before the call, so a handler unsubscribed by an earlier one no longer
            // runs.
            if (s.removed || s.phase != f.phase) continue;
            if (!s.owner) {
                s.removed = true;
                continue;
            }
            // Sharing ownership keeps the function alive for the call; s itself must not be used
            // after it, since a new subscription can move the elements.
            auto handler = s.handler;  // the vector may grow while it runs
            (*handler)(f);
        }
    }
    --dispatchDepth_;
    // Has to follow the decrement, or Compact would return without erasing the entries marked
    // during the loop.
    Compact();
}

}  // namespace engine
