#pragma once
// Plays a Timeline on its object: markers call their method on every component of their
// target once each time play passes them (also when a frame jumps over several), and
// activation tracks switch their objects on during their spans. Stopping puts the tracks'
// objects back as they were before play.
//
//   {"type": "TimelinePlayer", "playOnAwake": false, "wrap": "Hold", "timeline": { ... }}
//   {"type": "TimelinePlayer", "timelineAsset": {"asset": "Cuts/Intro"}}

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/anim/UpdateMode.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TimelineWrap {
    Hold,  // stops moving at the end and keeps playing there
    Loop,  // starts over; markers fire again every loop
    None,  // stops at the end
};

class TimelinePlayer : public Component {
public:
    Timeline timeline;
    std::shared_ptr<Timeline> timelineAsset;  // played instead of timeline when set
    bool playOnAwake = true;                  // plays when the component starts
    TimelineWrap wrap = TimelineWrap::None;
    AnimUpdateMode updateMode = AnimUpdateMode::Normal;
    // After Stop() and after a None-wrap timeline reaches its end.
    std::function<void(TimelinePlayer&)> onStopped;

    // From the start when stopped; resumes when paused.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    double Time() const { return time_; }
    // Jumps without firing the markers on the way (or at the new time).
    void SetTime(double seconds);
    float Duration() const;

    // Moves play on by seconds (the frame hook calls this with the frame time).
    void Advance(float seconds);

    void Started() override;
    void Frame() override;

private:
    enum class State { Stopped, Playing, Paused };

    GameObject* Target(const std::string& path);
    void ApplyActivations(double t);
    // False when a marker stopped, paused or restarted play.
    bool FireMarkers(double from, double to, bool includeFrom);
    void Warn(const std::string& key, const std::string& message);

    State state_ = State::Stopped;
    double time_ = 0;
    bool fresh_ = false;  // markers at the current time have not fired yet
    unsigned generation_ = 0;
    std::shared_ptr<const Timeline> playing_;
    std::vector<size_t> order_;  // markers by time
    std::vector<std::pair<Ref<GameObject>, bool>> restore_;
    std::set<std::string> warned_;
};

}  // namespace engine
