/*
 * Moves a timeline's clock forward, switches its objects on and off, and sends its markers'
 * messages. Play fixes the timeline, sorts its markers and notes the objects' active states; Frame
 * feeds the frame time to Advance, which applies the activations and then fires the markers for
 * each stretch of time; Stop puts the objects back. Marker handlers may call back into the player,
 * so a generation count, raised by a fresh Play and by Stop, tells Advance to leave off.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Loops whose markers may fire in a single frame.
constexpr int kMaxLoopsPerFrame = 64;
}  // namespace

void TimelinePlayer::Warn(const std::string& key, const std::string& message) {
    // The insert fails for a key already in the set, so each problem is printed once per player
    // and not every frame.
    if (!warned_.insert(key).second) return;
    std::fprintf(stderr, "TimelinePlayer on %s: %s\n", gameObject().Path().c_str(), message.c_str());
}

float TimelinePlayer::Duration() const {
    if (playing_) return playing_->Length();
    return timelineAsset ? timelineAsset->Length() : timeline.Length();
}

GameObject* TimelinePlayer::Target(const std::string& path) {
    if (path.empty()) return &gameObject();
    Transform* t = transform().Find(path);
    if (!t) {
        Warn("path:" + path, "no object at \"" + path + "\"");
        return nullptr;
    }
    return &t->gameObject();
}

void TimelinePlayer::Play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    // A copy of the inline timeline, so a marker that edits the field cannot pull it away.
    playing_ =
        timelineAsset ? std::shared_ptr<const Timeline>(timelineAsset) : std::make_shared<Timeline>(timeline);
    const auto& markers = playing_->markers;
    order_.resize(markers.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    // Sorting indices leaves the shared timeline untouched. The stable sort keeps markers of equal
    // time in list order, and FireMarkers needs the order to stop early.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return markers[a].time < markers[b].time; });
    restore_.clear();
    // The active states must be noted before ApplyActivations changes them below.
    for (const auto& track : playing_->activations)
        if (GameObject* obj = Target(track.target)) restore_.emplace_back(obj, obj->ActiveSelf());
    state_ = State::Playing;
    time_ = 0;
    // Lets the first Advance fire markers that sit exactly at 0.
    fresh_ = true;
    ++generation_;
    ApplyActivations(0);
}

void TimelinePlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void TimelinePlayer::Stop() {
    if (state_ == State::Stopped) return;
    // The state changes before any object or callback is touched, so a Stop called from one of
    // them returns at once.
    state_ = State::Stopped;
    time_ = 0;
    fresh_ = false;
    ++generation_;
    for (auto& [obj, active] : restore_)
        if (GameObject* o = obj.Get()) o->SetActive(active);
    restore_.clear();
    if (onStopped) {
        // Calling a copy lets the handler replace or clear onStopped while it runs.
        auto callback = onStopped;
        callback(*this);
    }
}

void TimelinePlayer::SetTime(double seconds) {
    if (!playing_) return;
    time_ = std::clamp(seconds, 0.0, static_cast<double>(playing_->Length()));
    fresh_ = false;
    // A stopped player takes the new time but leaves the objects alone, since their old states
    // have already been put back.
    if (state_ != State::Stopped) ApplyActivations(time_);
}

void TimelinePlayer::ApplyActivations(double t) {
    const double length = playing_->Length();
    for (const auto& track : playing_->activations) {
        GameObject* obj = Target(track.target);
        if (!obj) continue;
        // Held at the end, a track that runs to the end stays on.
        const bool on = t >= track.start && (t < track.end || (t >= length && track.end >= length));
        if (obj->ActiveSelf() != on) obj->SetActive(on);
    }
}

// Fires the markers after from, up to and including to, so neighbouring frames share a boundary
// without firing it twice. With includeFrom, those exactly at from fire as well.
bool TimelinePlayer::FireMarkers(double from, double to, bool includeFrom) {
    const unsigned generation = generation_;
    const auto timeline = playing_;  // kept alive through the calls
    for (size_t i : order_) {
        const TimelineMarker& m = timeline->markers[i];
        if (m.time > to) break;
        if (m.time < from || (!includeFrom && m.time <= from)) continue;
        GameObject* obj = Target(m.target);
        if (!obj) continue;
        if (SendMessage(*obj, m.method, m.argument.value) == 0)
            Warn("method:" + m.method, "nothing on " + obj->Name() + " has a method \"" + m.method + "\"");
        // A handler that stops and restarts play leaves the state at Playing, and only the
        // generation shows it. The test must follow the call directly, because Play also rebuilds
        // order_, which this loop is walking.
        if (generation_ != generation || state_ != State::Playing) return false;
    }
    return true;
}

void TimelinePlayer::Advance(float seconds) {
    if (state_ != State::Playing || seconds < 0) return;
    const double length = playing_->Length();
    double from = time_;
    double t = time_ + seconds;
    // Each pass covers play up to the end of one loop. With length 4, a step of 1 from 3.5 first
    // covers 3.5 to 4, then 0 to 0.5 with markers at 0 included.
    for (int loops = 0;; ++loops) {
        const double end = std::min(t, length);
        time_ = end;  // what handlers read as the current time
        ApplyActivations(end);
        const bool includeFrom = fresh_;
        fresh_ = false;
        // The handler has already set the state and time it wants, so nothing more is written
        // here.
        if (!FireMarkers(from, end, includeFrom)) return;
        if (wrap != TimelineWrap::Loop || t < length || length <= 0) break;
        t -= length;
        from = 0;
        fresh_ = true;
        // At the cap the rest of the step is dropped and play goes on from 0, where fresh_ still
        // lets the first markers fire.
        if (loops >= kMaxLoopsPerFrame) {
            t = 0;
            break;
        }
    }
    if (wrap == TimelineWrap::Loop && length > 0) {
        time_ = t;
        return;
    }
    time_ = std::min(t, length);
    // Hold stays in the Playing state at the end, where later steps cover no time and fire
    // nothing.
    if (t >= length && wrap == TimelineWrap::None) Stop();
}

void TimelinePlayer::Started() {
    // Play would resume a paused player, so only a stopped one is started here.
    if (playOnAwake && state_ == State::Stopped) Play();
}

void TimelinePlayer::Frame() {
    if (state_ != State::Playing) return;
    Advance(updateMode == AnimUpdateMode::UnscaledTime ? time().UnscaledDeltaTime() : time().DeltaTime());
}

ZUVO_ENUM(TimelineWrap, "Hold", "Loop", "None");

ZUVO_COMPONENT(TimelinePlayer, Component) {
    t.Field("timeline", &TimelinePlayer::timeline);
    t.Field("timelineAsset", &TimelinePlayer::timelineAsset);
    t.Field("playOnAwake", &TimelinePlayer::playOnAwake);
    t.Field("wrap", &TimelinePlayer::wrap);
    t.Field("updateMode", &TimelinePlayer::updateMode);
    t.Method("Play", &TimelinePlayer::Play);
    t.Method("Pause", &TimelinePlayer::Pause);
    t.Method("Stop", &TimelinePlayer::Stop);
}

}  // namespace engine
