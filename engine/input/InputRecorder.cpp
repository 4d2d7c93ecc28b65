/*
 * Copies the raw events waiting in Input into a list of script events, leaving the queue itself
 * untouched. Record tracks which fingers, mouse button and keys are down, to drop events that do
 * not fit that state. A key's release becomes a hold time on its earlier press, and Script closes
 * keys that are still down. Times never run backwards, because lastT_ is a lower limit for new
 * events.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/loop/World.h"

namespace engine {

void InputRecorder::Poll(World& world, Input& input) {
    // The inner source goes first so its events are already pending when read; events pushed by
    // code since the last frame are recorded with them.
    if (inner_) inner_->Poll(world, input);
    const double t = world.time().RealtimeSinceStartup();
    for (const auto& e : input.PendingEvents()) Record(t, e);
}

void InputRecorder::RecordClick(double t, std::string path) {
    ScriptEvent e;
    // A caller's time may lie behind the last recorded event; it is raised to that time to keep
    // the list in order.
    e.t = std::max(t, lastT_);
    e.kind = ScriptEventKind::Click;
    e.text = std::move(path);
    lastT_ = e.t;
    events_.push_back(std::move(e));
}

void InputRecorder::RecordApp(double t, ScriptAppAction action) {
    ScriptEvent e;
    e.t = std::max(t, lastT_);
    e.kind = ScriptEventKind::App;
    e.app = action;
    lastT_ = e.t;
    events_.push_back(std::move(e));
}

void InputRecorder::Record(double t, const RawInputEvent& raw) {
    ScriptEvent e;
    e.t = std::max(t, lastT_);
    e.id = raw.id;
    e.position = raw.position;
    e.hasPosition = raw.hasPosition;
    switch (raw.kind) {
        case RawInputKind::FingerDown:
            // A repeated down is dropped, as the finger is already in the set.
            if (!fingersDown_.insert(raw.id).second) return;
            e.kind = ScriptEventKind::Finger;
            e.pointer = ScriptPointerAction::Down;
            break;
        case RawInputKind::FingerMove:
            if (!fingersDown_.count(raw.id)) return;
            e.kind = ScriptEventKind::Finger;
            e.pointer = ScriptPointerAction::Move;
            break;
        case RawInputKind::FingerUp:
            if (!fingersDown_.erase(raw.id)) return;
            e.kind = ScriptEventKind::Finger;
            e.pointer = ScriptPointerAction::Up;
            break;
        case RawInputKind::MouseDown:
            if (mouseDown_) return;
            mouseDown_ = true;
            e.kind = ScriptEventKind::Mouse;
            e.pointer = ScriptPointerAction::Down;
            break;
        case RawInputKind::MouseMove:
            e.kind = ScriptEventKind::Mouse;
            e.pointer = ScriptPointerAction::Move;
            break;
        case RawInputKind::MouseUp:
            if (!mouseDown_) return;
            mouseDown_ = false;
            e.kind = ScriptEventKind::Mouse;
            e.pointer = ScriptPointerAction::Up;
            break;
        case RawInputKind::KeyPress:
        case RawInputKind::KeyDown:
            if (!IsKnownKey(raw.key) || heldKeys_.count(raw.key)) return;
            e.kind = ScriptEventKind::Key;
            e.text = raw.key;
            e.hasPosition = false;
            // An index rather than a pointer, because events_ may reallocate; it stays right since
            // events are only appended.
            if (raw.kind == RawInputKind::KeyDown) heldKeys_[raw.key] = events_.size();
            break;
        case RawInputKind::KeyUp: {
            auto it = heldKeys_.find(raw.key);
            if (it == heldKeys_.end()) return;
            // Adds no event of its own: down at 2.0 and up at 2.5 sets hold to 0.5 on the press.
            ScriptEvent& down = events_[it->second];
            down.hold = e.t - down.t;
            heldKeys_.erase(it);
            return;
        }
        case RawInputKind::Axis:
            e.kind = ScriptEventKind::Axis;
            e.axis = glm::clamp(raw.axis, Vec2(-1), Vec2(1));
            e.hasPosition = false;
            break;
    }
    lastT_ = e.t;
    events_.push_back(std::move(e));
}

InputScript InputRecorder::Script() const {
    auto events = events_;
    // Works on a copy, so recording can go on. Held means up to the last recorded event; if that
    // is the press itself, the difference is 0 and hold becomes 0.001.
    for (const auto& [key, index] : heldKeys_) events[index].hold = std::max(lastT_ - events[index].t, 1e-3);
    return InputScript(std::move(events));
}

}  // namespace engine
