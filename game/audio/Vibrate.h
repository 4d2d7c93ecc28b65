#pragma once
// Lets content play one haptic preset (for example as part of a stage event).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/services/Haptics.h"

namespace game {

class VibrationController;

class Vibrate : public engine::Component {
public:
    engine::HapticPreset myHapticType = engine::HapticPreset::Selection;
    engine::Ref<VibrationController> vibrationController;

    void SetupV(VibrationController* controller);
    void VibrateMe(engine::HapticPreset hapticType);
    void VibrateMyHapticType();
};

}  // namespace game
