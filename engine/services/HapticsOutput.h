#pragma once
// Where haptic requests end up on a device (a window layer turns them into controller rumble).

namespace engine {

struct HapticRequest;

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    virtual void Play(const HapticRequest& request) = 0;
};

}  // namespace engine
