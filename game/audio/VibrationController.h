#pragma once
// The game's single way to the haptics service: presets, short pulses and a continuous buzz
// that can be cut short. Whether anything is felt is the service's global switch.

#include "engine/scene/Component.h"
#include "engine/services/Haptics.h"

namespace game {

class VibrationController : public engine::Component {
public:
    void Vibrate(engine::HapticPreset preset);
    // A transient pulse; both 0..1.
    void Vibrate(float intensity, float sharpness);
    // A continuous buzz until durationSeconds pass or StopContinuousHaptic.
    void Vibrate(float intensity, float sharpness, float durationSeconds);
    void StopContinuousHaptic();

    void Created() override;
};

}  // namespace game
