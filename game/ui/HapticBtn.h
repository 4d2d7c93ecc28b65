#pragma once
// The settings switch for haptics: shows the saved setting and switches the haptics on or off.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class ZuvoPrefab;
class MakeNoiseZuvo;

class HapticBtn : public engine::Component {
public:
    static constexpr int kToggleSound = 43;
    static constexpr float kOffAlpha = 0.4f;

    engine::Ref<engine::CanvasGroup> hapticOnOffCanvas;
    engine::Ref<engine::Text> hapticOnOffText;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;
    engine::Ref<MakeNoiseZuvo> makeNoise;

    void Enabled() override;
    void SetButton();
    void HapticOnOFF();
};

}  // namespace game
