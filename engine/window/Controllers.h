#pragma once
// Game controllers that are plugged in, opened as SDL reports them, and their rumble.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/services/HapticsOutput.h"

typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class Controllers {
public:
    // Starts SDL's controller support; without it (false) no controller is ever opened.
    bool Start();
    ~Controllers();

    void Added(int deviceIndex);
    void Removed(std::int32_t instanceId);
    int Count() const { return static_cast<int>(open_.size()); }
    // The first open controller that can rumble, or null.
    SDL_GameController* Rumbler() const;
    // The left stick of the first controller, -1..1 with y up, a small dead zone taken out.
    Vec2 LeftStick() const;

private:
    struct Pad {
        SDL_GameController* controller;
        std::int32_t instanceId;
    };
    std::vector<Pad> open_;
    bool started_ = false;
};

// What a request asks of the two motors: the big slow one, the small quick one, and for how long.
struct RumblePlan {
    float low = 0;   // 0..1
    float high = 0;  // 0..1
    std::uint32_t milliseconds = 0;
};
RumblePlan PlanRumble(const HapticRequest& request);

// Turns haptic requests into controller rumble when a controller that rumbles is there.
class ControllerHaptics final : public HapticsOutput {
public:
    explicit ControllerHaptics(const Controllers& controllers) : controllers_(controllers) {}
    void Play(const HapticRequest& request) override;
    int Played() const { return played_; }

private:
    const Controllers& controllers_;
    int played_ = 0;
};

}  // namespace engine
