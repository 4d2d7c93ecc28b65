#pragma once
// The settings switch for sound: shows the saved setting and mutes or unmutes all audio at once
// through the global volume, whatever the music and effect volumes are.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class ZuvoPrefab;
class MakeNoiseZuvo;

class SoundBtn : public engine::Component {
public:
    static constexpr int kToggleSound = 43;
    static constexpr float kOffAlpha = 0.4f;

    engine::Ref<engine::CanvasGroup> soundOnOffCanvas;
    engine::Ref<engine::Text> soundOnOffText;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;
    engine::Ref<MakeNoiseZuvo> makeNoise;

    void Enabled() override;
    // Shows the saved setting and applies it to the global volume.
    void SetButton();
    // The button's handler.
    void SoundOnOFF();
};

}  // namespace game
