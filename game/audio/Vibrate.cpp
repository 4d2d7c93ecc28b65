/*
 * Sends haptic presets to a VibrationController, given through SetupV or found on first use.
 */
#include "game/audio/Vibrate.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/VibrationController.h"

namespace game {

ZUVO_COMPONENT(Vibrate, engine::Component) {
    t.Field("myHapticType", &Vibrate::myHapticType);
    t.Field("vibrationController", &Vibrate::vibrationController);
    t.Method("VibrateMe", &Vibrate::VibrateMe);
    t.Method("VibrateMyHapticType", &Vibrate::VibrateMyHapticType);
}

void Vibrate::SetupV(VibrationController* controller) {
    vibrationController = controller;
}

// Without a controller the request is dropped, and the next call searches again.
void Vibrate::VibrateMe(engine::HapticPreset hapticType) {
    if (!vibrationController) vibrationController = world().FindFirst<VibrationController>(true);
    if (vibrationController) vibrationController->Vibrate(hapticType);
}

// Goes through VibrateMe so that the preset chosen in content gets the same lazy lookup.
void Vibrate::VibrateMyHapticType() {
    VibrateMe(myHapticType);
}

}  // namespace game
