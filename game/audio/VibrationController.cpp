/*
 * Each call looks the haptics service up again through the component's world and passes the
 * request straight on, so the component keeps no state of its own.
 */
#include "game/audio/VibrationController.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"

namespace game {

ZUVO_COMPONENT(VibrationController, engine::Component) {
    // Vibrate is overloaded, so the cast has to name the preset form; a bare member address would
    // be ambiguous. The two float forms are not registered.
    t.Method("Vibrate",
             static_cast<void (VibrationController::*)(engine::HapticPreset)>(&VibrationController::Vibrate));
    t.Method("StopContinuousHaptic", &VibrationController::StopContinuousHaptic);
}

void VibrationController::Vibrate(engine::HapticPreset preset) {
    world().services().haptics().Preset(preset);
}

void VibrationController::Vibrate(float intensity, float sharpness) {
    world().services().haptics().Transient(intensity, sharpness);
}

void VibrationController::Vibrate(float intensity, float sharpness, float durationSeconds) {
    world().services().haptics().Continuous(intensity, sharpness, durationSeconds);
}

void VibrationController::StopContinuousHaptic() {
    world().services().haptics().Stop();
}

}  // namespace game
