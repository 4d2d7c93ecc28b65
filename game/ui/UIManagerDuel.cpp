/*
 * Runs the interface side of the duel: picking one of three options, showing the health bars and
 * stopping the moving needle whose angle decides how hard the hit is. A tap on the stop button is
 * the main path: it stops the indicator, turns the needle angle into a strength through
 * HitStrength and hands that to the level, which then plays the outcome. Widgets and the level may
 * be absent, and those cases are skipped.
 */
#include <string>

#include "engine/loop/World.h"
#include "engine/prefs/FloatText.h"
#include "engine/services/Services.h"
#include "game/level/GameManager.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/UIManager.h"

namespace game {

using widgets::SetActive;

// The strong zone is the 90 degrees around zero, split in two because angles wrap at 360: 350 and
// 45 are strong, 46 and 314 weak. Anything outside 0 to 360 counts as weak.
int UIManager::HitStrength(float angle) {
    return (angle >= 315 && angle <= 360) || (angle >= 0 && angle <= 45) ? kStrongHit : kWeakHit;
}

// Option buttons ----------------------------------------------------------------------------------

void UIManager::ChooseOption(int optionId) {
    if (optionId < 0 || optionId > 2) return;
    SetButtons(optionId == 0, optionId == 1, optionId == 2);
}

void UIManager::SetButtons(bool option1Selected, bool option2Selected, bool option3Selected) {
    // With nothing chosen, all three buttons can be pressed and all three markers show; one choice
    // locks every button and leaves only its own marker.
    const bool none = !option1Selected && !option2Selected && !option3Selected;
    const int marked = option1Selected ? 1 : option2Selected ? 2 : option3Selected ? 3 : 0;
    for (const auto* button : {&option1Button, &option2Button, &option3Button})
        if (*button) (*button)->interactable = none;
    SetActive(option1ButtonSelected, none || marked == 1);
    SetActive(option2ButtonSelected, none || marked == 2);
    SetActive(option3ButtonSelected, none || marked == 3);
}

void UIManager::HideOptionButtons() {
    for (const auto* button : {&option1Button, &option2Button, &option3Button})
        widgets::SetObjectActive(*button, false);
}

void UIManager::ActivateOptionButtons() {
    for (const auto* button : {&option1Button, &option2Button, &option3Button})
        widgets::SetObjectActive(*button, true);
}

void UIManager::SelectSign(int sign) {
    if (_gameManager) _gameManager->ChooseSign(sign);
}

// Stop button and portrait ------------------------------------------------------------------------

void UIManager::ActivateDamageIndicatorButton(bool isActive) {
    if (!damageIndicatorStopButton) return;
    damageIndicatorStopButton->gameObject().SetActive(isActive);
    damageIndicatorStopButton->interactable = isActive;
}

void UIManager::SetOpponentImage(int opponentId) {
    // An id outside the image list leaves the previous portrait in place.
    if (!opponentIcon || opponentId < 0 || opponentId >= static_cast<int>(opponentImages.size())) return;
    opponentIcon->SetSprite(opponentImages[static_cast<size_t>(opponentId)]);
}

void UIManager::ShowDuel(bool shown) {
    SetActive(duelHolder, shown);
    if (shown) {
        ChangeCharacterHealthBar(1);
        ChangeOpponentHealthBar(1);
    }
}

void UIManager::TapDamageIndicatorButton() {
    Haptic_(engine::HapticPreset::SoftImpact);
    GameManager* level = _gameManager.Get();
    if (level) level->ActivateGettingHit();
    ActivateDamageIndicatorButton(false);
    DamageIndicator* indicator = level ? level->Indicator() : world().FindFirst<DamageIndicator>(true);
    if (indicator) indicator->StopPlaying();
    // The angle is read after StopPlaying, and without an indicator it is 0, which scores as
    // strong.
    const float angle = indicator ? indicator->NeedleAngle() : 0;
    world().services().log().Log(std::to_string(engine::ShortestDouble(angle)));
    const int strength = HitStrength(angle);
    world().services().log().Log(std::to_string(strength));
    if (!level) return;
    // The strength is set before PlayBehaivor starts the level's response.
    level->SetDamageBarHitSpeed(strength);
    level->HideDamageIndicator();
    level->PlayBehaivor();
}

}  // namespace game
