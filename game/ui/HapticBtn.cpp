/*
 * Flips the saved haptic flag and brings the button and the haptics service in line with it.
 * SetButton does the second part alone, so enabling the button also applies the saved setting.
 */
#include "game/ui/HapticBtn.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/WidgetSupport.h"

namespace game {

ZUVO_COMPONENT(HapticBtn, engine::Component) {
    t.Field("hapticOnOffCanvas", &HapticBtn::hapticOnOffCanvas);
    t.Field("hapticOnOffText", &HapticBtn::hapticOnOffText);
    t.Field("_zuvoPrefab", &HapticBtn::_zuvoPrefab);
    t.Field("makeNoise", &HapticBtn::makeNoise);
    t.Method("SetButton", &HapticBtn::SetButton);
    t.Method("HapticOnOFF", &HapticBtn::HapticOnOFF);
}

void HapticBtn::Enabled() {
    SetButton();
}

void HapticBtn::SetButton() {
    const GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab);
    // A missing record counts as off, which dims the button and disables the service.
    const bool on = data && data->haptic;
    if (hapticOnOffCanvas) hapticOnOffCanvas->SetAlpha(on ? 1 : kOffAlpha);
    widgets::SetText(hapticOnOffText, on ? "Haptic On" : "Haptic Off");
    world().services().haptics().SetEnabled(on);
}

void HapticBtn::HapticOnOFF() {
    if (GameDatas* data = widgets::SavedRecord(*this, _zuvoPrefab)) data->haptic = !data->haptic;
    // Must come before the feedback below, so that the impact is requested under the new setting.
    SetButton();
    widgets::PlaySfx(*this, makeNoise, kToggleSound);
    widgets::Haptic(*this, _zuvoPrefab, engine::HapticPreset::SoftImpact);
}

}  // namespace game
