/*
 * Shows or hides the timing bar, runs or freezes its needle, and turns the needle's angle into a
 * sideways offset. LateFrame gets the angle from NeedleAngle and writes it to the needle's
 * anchored x. Visibility and the animator's enabled state are switched separately, so showing the
 * bar does not start the needle.
 */
#include "game/ui/DamageIndicator.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

ZUVO_COMPONENT(DamageIndicator, engine::Component) {
    t.Field("backgroundBar", &DamageIndicator::backgroundBar);
    t.Field("indicator", &DamageIndicator::indicator);
    t.Field("indicatorAnimator", &DamageIndicator::indicatorAnimator);
    t.Field("needleTravel", &DamageIndicator::needleTravel);
    t.Field("needleSwing", &DamageIndicator::needleSwing);
    t.Method("HideDamageIndicator", &DamageIndicator::HideDamageIndicator);
    t.Method("ActivateDamageIndicator", &DamageIndicator::ActivateDamageIndicator);
    t.Method("StopPlaying", &DamageIndicator::StopPlaying);
    t.Method("StartPlaying", &DamageIndicator::StartPlaying);
}

void DamageIndicator::Started() {
    HideDamageIndicator();
}

void DamageIndicator::HideDamageIndicator() {
    if (backgroundBar) backgroundBar->SetActive(false);
    if (indicator) indicator->SetActive(false);
}

void DamageIndicator::ActivateDamageIndicator() {
    if (backgroundBar) backgroundBar->SetActive(true);
    if (indicator) indicator->SetActive(true);
}

void DamageIndicator::StopPlaying() {
    if (indicatorAnimator) indicatorAnimator->SetEnabled(false);
}

void DamageIndicator::StartPlaying() {
    if (indicatorAnimator) indicatorAnimator->SetEnabled(true);
}

float DamageIndicator::NeedleAngle() const {
    if (!indicator) return 0;
    // fmod keeps the sign of its input, so a turn of -30 comes out as -30 and is brought to 330
    // below.
    const float y = std::fmod(indicator->transform().LocalEulerAngles().y, 360.0f);
    return y < 0 ? y + 360 : y;
}

void DamageIndicator::LateFrame() {
    // A needleSwing of zero would divide by zero further down.
    if (!indicator || needleSwing <= 0) return;
    auto* rect = indicator->GetComponent<engine::RectTransform>();
    if (!rect) return;
    float signedAngle = NeedleAngle();
    // Angles past half a turn count as leftward: 330 becomes -30, which at the default settings
    // gives x of about -133, while 45 gives 200. The result is not clamped to needleTravel.
    if (signedAngle > 180) signedAngle -= 360;
    rect->anchoredPosition.x = signedAngle / needleSwing * needleTravel;
}

}  // namespace game
