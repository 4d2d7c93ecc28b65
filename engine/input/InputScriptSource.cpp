/*
 * Plays a loaded script into the frame's input. Each poll compares the world's real time with the
 * next event and with the earliest pending key release, and works through whatever is due in time
 * order. A held key adds a pending release when it goes down, so the script is over only when both
 * the events and the releases have run out. Clicks and app events go to the world, the rest to
 * Input.
 */
#include "engine/input/InputScriptSource.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Real time is a sum of frame times; a hair of slack keeps "t = 0.5 at 30 frames of 1/60"
// from slipping a frame through rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void InputScriptSource::Poll(World& world, Input& input) {
    const double now = world.time().RealtimeSinceStartup() + kTimeSlack;
    const auto& events = script_.Events();
    for (;;) {
        // Both are worked out afresh on every pass, because applying an event can add a release
        // that is already due. After a long frame, a hold from 2.1 to 2.2 is pressed and released
        // within one poll.
        const bool eventDue = next_ < events.size() && events[next_].t <= now;
        const bool releaseDue = !releases_.empty() && releases_.front().t <= now;
        if (!eventDue && !releaseDue) break;
        // A hold that ends at the same moment as an event ends first.
        if (releaseDue && (!eventDue || releases_.front().t <= events[next_].t)) {
            // Ending first matters when the same key is used again at that moment: a hold up to
            // 2.0 comes up before a press at 2.0 goes down.
            input.ReleaseKey(releases_.front().key);
            releases_.erase(releases_.begin());
            continue;
        }
        // next_ moves on before the event is applied, so it also serves as the count of applied
        // events.
        const size_t index = next_++;
        Apply(events[index], index, world, input);
    }
}

void InputScriptSource::Apply(const ScriptEvent& e, size_t index, World& world, Input& input) {
    switch (e.kind) {
        case ScriptEventKind::Finger:
            if (e.pointer == ScriptPointerAction::Down)
                input.PressFinger(e.id, e.position);
            else if (e.pointer == ScriptPointerAction::Move)
                input.MoveFinger(e.id, e.position);
            else if (e.hasPosition)
                input.ReleaseFinger(e.id, e.position);
            else
                input.ReleaseFinger(e.id);
            break;
        case ScriptEventKind::Mouse:
            if (e.pointer == ScriptPointerAction::Down)
                e.hasPosition ? input.PressMouse(e.position) : input.PressMouse();
            else if (e.pointer == ScriptPointerAction::Move)
                input.MoveMouse(e.position);
            else
                e.hasPosition ? input.ReleaseMouse(e.position) : input.ReleaseMouse();
            break;
        case ScriptEventKind::Key:
            // A plain press adds no release here; a KeyPress goes up by itself in the next frame.
            if (e.hold <= 0) {
                input.PressKey(e.text);
            } else {
                input.HoldKey(e.text);
                // The end is counted from the script time, not from the frame that applied it, so
                // a late frame does not push it back: t 2.1 with hold 1.5 ends at 3.6.
                Release r{e.t + e.hold, e.text};
                // Keeps releases_ sorted by end time, which Poll relies on when it looks only at
                // the front. Releases with equal ends stay in the order they were added.
                auto at = std::upper_bound(releases_.begin(), releases_.end(), r.t,
                                           [](double t, const Release& x) { return t < x.t; });
                releases_.insert(at, std::move(r));
            }
            break;
        case ScriptEventKind::Axis:
            input.SetAxisOverride(e.axis);
            break;
        case ScriptEventKind::Click:
            // A click that finds nothing is noted and the script plays on.
            if (!world.events().ClickByPath(e.text)) {
                problems_.push_back("event " + std::to_string(index) + ": nothing to click at \"" + e.text +
                                    "\"");
                std::fprintf(stderr, "input script: %s\n", problems_.back().c_str());
            }
            break;
        case ScriptEventKind::App:
            if (e.app == ScriptAppAction::Quit)
                world.Quit();
            else
                world.SetAppPaused(e.app == ScriptAppAction::Pause);
            break;
    }
}

// With the events alone, a script ending in a long hold would count as finished while its key is
// still down.
bool InputScriptSource::Finished() const {
    return next_ >= script_.Events().size() && releases_.empty();
}

}  // namespace engine
