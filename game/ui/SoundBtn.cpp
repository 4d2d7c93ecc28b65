/*
 * Enabling and tapping both end in SetButton, which derives label, opacity and global volume from
 * the saved record, so the three agree.
 */
#include "game/ui/SoundBtn.h"

#include "engine/audio/AudioMixer.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/WidgetSupport.h"

namespace game {

ZUVO_COMPONENT(SoundBtn, engine::Component) {
    t.Field("soundOnOffCanvas", &SoundBtn::soundOnOffCanvas);
    t.Field("soundOnOffText", &SoundBtn::soundOnOffText);
    t.Field("_zuvoPrefab", &SoundBtn::_zuvoPrefab);
    t.Field("makeNoise", &SoundBtn::makeNoise);
    t.Method("SetButton", &SoundBtn::SetButton);
    t.Method("SoundOnOFF", &SoundBtn::SoundOnOFF);
}

void SoundBtn::Enabled() {
    SetButton();
}

void SoundBtn::SetButton() {
    const GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab);
    // A missing record counts as off: the button dims and the global volume becomes 0.
    const bool on = data && data->soundOn;
    if (soundOnOffCanvas) soundOnOffCanvas->SetAlpha(on ? 1 : kOffAlpha);
    widgets::SetText(soundOnOffText, on ? "Sound On" : "Sound Off");
    world().audio().SetGlobalVolume(on ? 1 : 0);
}

void SoundBtn::SoundOnOFF() {
    widgets::Haptic(*this, _zuvoPrefab, engine::HapticPreset::SoftImpact);
    // Flipped before SetButton, which reads the record again.
    if (GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab)) data->soundOn = !data->soundOn;
    SetButton();
    // Played after SetButton, so switching on has already raised the volume.
    widgets::PlaySfx(*this, makeNoise, kToggleSound);
}

}  // namespace game
