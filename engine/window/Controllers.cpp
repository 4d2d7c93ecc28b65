/*
 * Keeps a list of open SDL controllers and turns haptic requests into rumble. Start must succeed
 * before Added opens anything; Added and Removed then keep the list in plug-in order, and its
 * first entry supplies the stick. ControllerHaptics asks the list for a controller that rumbles,
 * gets strengths and a duration from PlanRumble and scales them for SDL.
 */
#include "engine/window/Controllers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/services/Haptics.h"

namespace engine {

bool Controllers::Start() {
    // SDL counts subsystem starts, so a second successful start would need a second quit; the
    // destructor makes just one.
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

Controllers::~Controllers() {
    // Handles are closed while the subsystem that owns them is still running.
    for (const Pad& p : open_) SDL_GameControllerClose(p.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Controllers::Added(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // Device indices shift as controllers come and go; the instance id stays the same and is what
    // Removed looks for.
    const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL reports controllers present at start as added too; keep one handle each.
    if (std::any_of(open_.begin(), open_.end(), [id](const Pad& p) { return p.instanceId == id; })) {
        // SDL counts opens of the same device, so this drops only the extra one and the stored
        // handle stays valid.
        SDL_GameControllerClose(c);
        return;
    }
    open_.push_back({c, id});
}

void Controllers::Removed(std::int32_t instanceId) {
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(it->controller);
            open_.erase(it);
            return;
        }
}

SDL_GameController* Controllers::Rumbler() const {
    for (const Pad& p : open_)
        if (SDL_GameControllerHasRumble(p.controller)) return p.controller;
    return nullptr;
}

Vec2 Controllers::LeftStick() const {
    if (open_.empty()) return {0, 0};
    SDL_GameController* c = open_.front().controller;
    // SDL's y axis grows downwards, hence the minus sign.
    Vec2 v(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
           -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f);
    const float length = glm::length(v);
    constexpr float kDeadZone = 0.15f;
    // Also keeps a zero length out of the division below. Past the dead zone, a length of 0.575
    // becomes 0.425 / 0.85 = 0.5.
    if (length < kDeadZone) return {0, 0};
    // Rescale past the dead zone so small pushes start from zero rather than jump.
    return glm::clamp(v / length * std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone)), Vec2(-1), Vec2(1));
}

RumblePlan PlanRumble(const HapticRequest& r) {
    switch (r.kind) {
        case HapticRequest::Kind::Stop:
            return {0, 0, 0};
        case HapticRequest::Kind::Transient:
            // Sharp taps go to the small motor, dull thuds to the big one.
            return {r.intensity * (1 - r.sharpness), r.intensity * r.sharpness, 60};
        case HapticRequest::Kind::Continuous:
            // Capped at 30 seconds: a request for 45 gives 30000 ms.
            return {r.intensity * (1 - r.sharpness), r.intensity * r.sharpness,
                    static_cast<std::uint32_t>(std::lround(std::min(r.durationSeconds, 30.0f) * 1000))};
        case HapticRequest::Kind::Preset:
            break;
    }
    switch (r.preset) {
        case HapticPreset::Selection:
            return {0, 0.35f, 30};
        case HapticPreset::Success:
            return {0.3f, 0.6f, 150};
        case HapticPreset::Warning:
            return {0.5f, 0.5f, 200};
        case HapticPreset::Failure:
            return {0.8f, 0.4f, 300};
        case HapticPreset::LightImpact:
            return {0.2f, 0.4f, 50};
        case HapticPreset::MediumImpact:
            return {0.45f, 0.5f, 70};
        case HapticPreset::HeavyImpact:
            return {0.8f, 0.6f, 90};
        case HapticPreset::RigidImpact:
            return {0.3f, 0.9f, 40};
        case HapticPreset::SoftImpact:
            return {0.6f, 0.1f, 80};
        case HapticPreset::None:
            break;
    }
    return {0, 0, 0};
}

void ControllerHaptics::Play(const HapticRequest& request) {
    SDL_GameController* c = controllers_.Rumbler();
    if (!c) return;
    const RumblePlan plan = PlanRumble(request);
    // Clamping first keeps the result within 16 bits; 0.5 becomes 32768.
    auto motor = [](float v) { return static_cast<Uint16>(std::lround(Clamp01(v) * 65535)); };
    // A new rumble replaces the running one, so the zeros of a Stop end it. A Stop that SDL
    // accepts counts as played too.
    if (SDL_GameControllerRumble(c, motor(plan.low), motor(plan.high), plan.milliseconds) == 0) ++played_;
}

}  // namespace engine
