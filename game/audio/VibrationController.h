#pragma once
// The game's single way to the haptics service: presets, short pulses and a continuous buzz
// that can be cut short. The service needs no start-up; whether anything is felt is its global
// switch, which the interface sets from the saved setting.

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
};

}  // namespace game
