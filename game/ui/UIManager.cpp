/*
 * Drives the heads-up display and the pause menu over a series of levels. LevelStarted stores the
 * level's manager, and MakeEnableOperations then puts panels, bars, label, strip and counters back
 * to their starting state, either at once or when the interface is next enabled. From there Frame
 * moves the coin and gem figures, while the level and the buttons call in for countdown, keys,
 * messages and pause. Saved totals and settings are read and written through the context that
 * Context_ finds, and a missing context or widget makes the step that needs it do nothing or use a
 * default. The registration at the end ties names used in content to these members.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/VibrationController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/Black.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/OptionalWidgets.h"

namespace game {

using widgets::SetActive;
using widgets::SetObjectActive;
using widgets::SetText;
using widgets::Trigger;

namespace {

// Remainder in 0..m-1 also for negative a (a saved level of 0 must not index before the strip).
int PositiveMod(int a, int m) {
    // C++ gives the remainder the sign of the dividend: -1 % 5 is -1, which the next line turns
    // into 4.
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// Accepts null and returns null for it, so CacheAnimators_ can pass widgets that content left
// unset.
engine::Ref<engine::Animator> AnimatorOf(engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// Creation -------------------------------------------------------------------------------------------

void UIManager::Created() {
    // Both calls gather references that the reset relies on: FillUI fires levelIdTextAnim and
    // reads the saved level through the context.
    CacheAnimators_();
    Context_();
}

void UIManager::Enabled() {
    MakeEnableOperations();
}

void UIManager::CacheAnimators_() {
    // Keep a reference set in content when the object has no animator of its own.
    auto cache = [](engine::Ref<engine::Animator>& field, engine::GameObject* obj) {
        // An animator found on the object replaces whatever content had put in the field.
        if (auto found = AnimatorOf(obj)) field = found;
    };
    // A text is a component, so its object is taken only after the null test; the icons are object
    // references already and can be passed as they are.
    cache(coinCountTextAnim, coinCountText ? &coinCountText->gameObject() : nullptr);
    cache(coinCountIconAnim, coinCountIcon.Get());
    cache(gemCountTextAnim, gemCountText ? &gemCountText->gameObject() : nullptr);
    cache(gemCountIconAnim, gemCountIcon.Get());
    cache(keyIconAnim1, keyIcon1.Get());
    cache(keyIconAnim2, keyIcon2.Get());
    cache(keyIconAnim3, keyIcon3.Get());
    cache(levelIdTextAnim, levelId ? &levelId->gameObject() : nullptr);
}

ZuvoPrefab* UIManager::Context_() {
    // The result is cached, but while nothing has been found each call searches again, so a
    // context that appears later is still picked up. A context above this object in the hierarchy
    // wins over one found elsewhere in the world. The result can be null, and callers have to test
    // it.
    if (!_zuvoPrefab) {
        ZuvoPrefab* found = gameObject().GetComponentInParent<ZuvoPrefab>();
        if (!found) found = ZuvoPrefab::Find(world());
        _zuvoPrefab = found;
    }
    return _zuvoPrefab.Get();
}

// Null when the context, its config or the dynamic config is absent. The config keeps ownership,
// so the pointer must not be deleted by the caller.
const DynamicConfig* UIManager::Economy_() {
    ZuvoPrefab* context = Context_();
    return context && context->gameConfig ? context->gameConfig->dynamicConfig.get() : nullptr;
}

// Reset for a new level ------------------------------------------------------------------------------

void UIManager::LevelStarted(GameManager& level) {
    // Set before the reset and also when the interface is inactive; in that case the reset comes
    // from Enabled once the interface is switched on.
    _gameManager = &level;
    // Being enabled resets the interface; one kept from the previous level is reset now, while
    // the fade still covers the screen.
    if (IsActiveAndEnabled()) MakeEnableOperations();
}

// Can be run again at any time, since each step sets a state outright instead of toggling it. It
// leaves the key slots, the countdown text and the time scale alone; those have their own calls
// (ActivateKey(0), HideCountDownTimer, SetTimeScale_).
void UIManager::MakeEnableOperations() {
    gameOver = false;
    SetActive(weaponPickedMessage, false);
    SetActive(importantMessageInfo, false);
    SetText(importantMessageInfoText, "");

    SetObjectActive(pauseAnimator, false);
    SetObjectActive(levelCompletedAnimator, false);
    SetObjectActive(gameOverAnimator, false);
    SetObjectActive(rewardChestAnimator, false);
    SetActive(handPointerMovementDrag, false);
    SetActive(handPointerMovementswipe, false);

    SetActive(afterRewardedContinueGO, true);
    SetActive(claimOfferGOGameOver, false);
    SetActive(x2OfferGOGameOver, false);
    SetActive(noThanksGOGameOver, false);
    SetActive(afterRewardedContinueGOGameOver, true);
    SetActive(internetConnectionPopup, false);

    // Must be cleared before FillUI: its call to HideLevelIdX returns early while the flag is set,
    // and FadeOut would then not fire for the new level.
    levelIdTextAnimHided = false;
    ChangeCharacterHealthBar(1);
    ChangeOpponentHealthBar(1);

    // Both hand hints were switched off above, so at most the one matching the control mode ends
    // up visible.
    if (ZuvoPrefab* context = Context_(); context && context->gameConfig) {
        switch (context->gameConfig->gamePlayJoysticMode) {
            case GamePlayJoysticMode::Swipe:
                SetActive(handPointerMovementswipe, true);
                break;
            case GamePlayJoysticMode::Drag:
                SetActive(handPointerMovementDrag, true);
                break;
            // This mode has no hint of its own, so both hands stay hidden.
            case GamePlayJoysticMode::Custom:
                break;
        }
    }

    SetObjectActive(startGameButton, false);
    FillUI();
    SetActive(taptaptap, false);
    // The player's vibration switch holds from one level to the next.
    ZuvoPrefab* context = Context_();
    // Vibration counts as on when there is no context or no saved data; only a saved "off"
    // disables it.
    world().services().haptics().SetEnabled(!context || !context->gameData || context->gameData->haptic);
    // Sets the figures directly, so a count still running from the previous level does not carry
    // on into this one.
    UpdateCoinStatTexts();
}

// Level label and progress strip -----------------------------------------------------------------

void UIManager::FillUI() {
    ZuvoPrefab* context = Context_();
    // Without saved data the label and strip are drawn as for level 1.
    const int level = context && context->gameData ? context->gameData->levelInd : 1;

    if (levelId) {
        levelId->SetText("LEVEL " + std::to_string(level));
        levelId->gameObject().SetActive(true);
    }
    // Starts the label's fade as soon as it is shown. This also sets levelIdTextAnimHided, so
    // later HideLevelId calls do nothing until the next reset.
    HideLevelIdX();
    // The first steering hides the strip; every level shows it again.
    SetActive(levelProgressHolder, true);

    auto colour = [this](size_t index) {
        // A colour missing from content becomes white, and alpha is forced to 1 so an entry stored
        // as transparent still shows.
        engine::Color c =
            index < levelProgressItemColors.size() ? levelProgressItemColors[index] : engine::Color::White();
        c.a = 1;
        return c;
    };
    // The strip fills modulo 6 but pulses modulo 5.
    const int filled = PositiveMod(level, 6);
    // At level 5 the first five items take the passed colour and item 4 pulses. At level 6 the
    // fill is back to 0 and item 0 pulses; at level 7 one item is filled and item 1 pulses.
    for (size_t i = 0; i < levelProgressItems.size(); ++i) {
        engine::GameObject* item = levelProgressItems[i].Get();
        if (!item) continue;
        if (auto* image = item->GetComponent<engine::Image>())
            image->color = colour(static_cast<int>(i) < filled ? 1 : 0);
        // Every animator is stopped first, because the strip outlives the level and the item that
        // pulsed last time would otherwise keep going beside the new one.
        if (auto* animator = item->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
    // Levels count from 1 and items from 0, hence the minus one. A saved level of 0 gives -1,
    // which wraps to item 4.
    const size_t pulsing = static_cast<size_t>(PositiveMod(level - 1, 5));
    // Content may supply fewer than five items or leave one empty; then nothing pulses.
    if (pulsing < levelProgressItems.size() && levelProgressItems[pulsing]) {
        if (auto* animator = levelProgressItems[pulsing]->GetComponent<engine::Animator>())
            animator->SetEnabled(true);
    }
}

// Countdown ----------------------------------------------------------------------------------------

void UIManager::UpdateCountDownTimer() {
    if (!_gameManager || !_gameManager->_levelManager) return;
    // The cast drops the fraction, so 3.9 seconds reads as 3.
    const int t = static_cast<int>(_gameManager->_levelManager->countDownTimerDecrease);
    // Zero is not written: at 1.2 the text becomes "1", and at 0.8 that "1" stays until
    // HideCountDownTimer clears it.
    if (t != 0) SetText(timerValueText, std::to_string(t));
    // True on every update from 4 downwards; the flag in HideLevelId keeps the fade from being
    // fired again each time.
    if (t <= 4) HideLevelId();
}

void UIManager::HideCountDownTimer() {
    SetText(timerValueText, "");
}

// Works once per reset: the flag is set even if the animator is missing, and only
// MakeEnableOperations clears it here.
void UIManager::HideLevelId() {
    if (levelIdTextAnimHided) return;
    levelIdTextAnimHided = true;
    Trigger(levelIdTextAnim, "FadeOut");
}

// Same effect as HideLevelId under a second registered name, so both names work from content.
void UIManager::HideLevelIdX() {
    HideLevelId();
}

// Coin and gem counters ------------------------------------------------------------------------

void UIManager::UpdateCoinStatTexts() {
    ZuvoPrefab* context = Context_();
    // Without saved data the labels keep the text they have.
    if (!context || !context->gameData) return;
    // Clearing the counting mark along with the value lets the next gain play its icon animation
    // again.
    shownCoins_ = {context->gameData->coinCount, false};
    shownGems_ = {context->gameData->gemCount, false};
    SetText(coinCountText, std::to_string(shownCoins_.value));
    SetText(gemCountText, std::to_string(shownGems_.value));
}

// The counters show the saved totals plus what the level being played has picked up so far; a
// gain or a payment counts the figure towards that within about a second, in real time so slow
// motion and the pause menu do not hold it. Once the level's end is reported only what was paid
// stands, so money picked up on a failed run drains away again.
void UIManager::Frame() {
    ZuvoPrefab* context = Context_();
    if (!context || !context->gameData) return;
    // With 100 coins saved and 7 picked up the target is 107. When the end is reported the 7 drops
    // out and the target is the saved total alone, including anything paid into it by then.
    int pickedCoins = 0, pickedGems = 0;
    if (const GameManager* level = _gameManager.Get(); level && !LevelEndReported()) {
        pickedCoins = level->_collectedCoinCount;
        pickedGems = level->_collectedGemCount;
    }
    const float dt = time().UnscaledDeltaTime();
    // Each counter has its own state, so coins can still be counting when gems have settled.
    CountTowards_(shownCoins_, context->gameData->coinCount + pickedCoins, dt, coinCountText, coinCountIconAnim);
    CountTowards_(shownGems_, context->gameData->gemCount + pickedGems, dt, gemCountText, gemCountIconAnim);
}

// Covers a share of the remaining gap per call, so it starts fast and slows near the end. With a
// gap of 100 and frames of 0.1 seconds the share is 0.5 and the steps are 50, 25, 13, 6, 3, 2 and
// 1.
void UIManager::CountTowards_(ShownCount_& count, int saved, float dt, const engine::Ref<engine::Text>& label,
                              const engine::Ref<engine::Animator>& icon) {
    // Arrival ends the run, and the next gain counts as a new one.
    if (count.value == saved) {
        count.counting = false;
        return;
    }
    // Fires only at the start of a run. A second gain during the count just moves the target, and
    // a run that goes down starts without the animation.
    if (!count.counting && saved > count.value) Trigger(icon, "Scale");  // a gain arrives
    count.counting = true;
    const int gap = saved - count.value;
    // At a rate of 5 a frame of 0.2 seconds already covers the whole gap; the clamp stops a longer
    // one from asking for more than that.
    const float share = std::clamp(dt * kCountUpRate, 0.0f, 1.0f);
    // Rounding up and the minimum of 1 keep the count moving; a share of 0 or a tiny gap would
    // otherwise leave it stuck short of the target.
    const int step = std::max(1, static_cast<int>(std::ceil(std::abs(gap) * share)));
    // The step is limited to the gap in both directions, so the value lands exactly on the target
    // and the equality test above can end the run.
    count.value += gap > 0 ? std::min(step, gap) : -std::min(step, -gap);
    SetText(label, std::to_string(count.value));
}

// Keys, health bars, messages ---------------------------------------------------------------------

void UIManager::ActivateKey(int index) {
    // The three arrays run in parallel: entry i holds the empty slot, the key icon and the
    // animator of the same position, and the order has to match.
    const engine::Ref<engine::GameObject> slots[] = {keyIcon1Pasif, keyIcon2Pasif, keyIcon3Pasif};
    const engine::Ref<engine::GameObject> icons[] = {keyIcon1, keyIcon2, keyIcon3};
    const engine::Ref<engine::Animator> anims[] = {keyIconAnim1, keyIconAnim2, keyIconAnim3};
    // The slots fill towards the reward chest: first the keys banked by earlier wins, then the
    // level's own keys after them.
    const int banked = BankedKeys_();
    // Index 0 is the reset call, while 1 to 3 stand for the level's first to third key.
    if (index == 0) {
        // The interface outlives the level, so last level's keys go; the banked ones stay.
        for (int i = 0; i < 3; ++i) {
            // Slot and icon are set as opposites, so exactly one of the pair is on. With one key
            // banked, position 0 shows its icon and positions 1 and 2 show empty slots.
            SetActive(slots[i], i >= banked);
            SetActive(icons[i], i < banked);
        }
        return;
    }
    if (index < 1 || index > 3) return;
    // With one key banked, the level's second key gives 1 + 2 - 1 = 2 and lights the last
    // position.
    const int i = banked + index - 1;
    // With two banked, the level's second key would land on 3, past the row, so it changes nothing
    // on screen.
    if (i >= 3) return;
    SetActive(slots[i], false);
    SetActive(icons[i], true);
    Trigger(anims[i], "Scale");
}

// Takes a fraction where 1 is the full bar set by the level reset. The value is passed on without
// clamping here.
void UIManager::ChangeCharacterHealthBar(float fillAmount) {
    if (characterHealthBarImage) characterHealthBarImage->SetFillAmount(fillAmount);
}

void UIManager::ChangeOpponentHealthBar(float fillAmount) {
    if (opponentHealthBarImage) opponentHealthBarImage->SetFillAmount(fillAmount);
}

void UIManager::ShowImportantMessage(std::string text) {
    // The text is set before the holder is switched on, so the message never appears with the
    // previous wording.
    SetText(importantMessageInfoText, std::move(text));
    if (!importantMessageInfo) return;
    // A small random tilt in whole degrees, at most 6 to either side.
    const int angle = world().random().Range(-6, 6);
    // Sets the angle instead of adding to it, so tilts do not pile up over repeated messages.
    importantMessageInfo->transform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    // Off and on again restarts its appearance animation.
    importantMessageInfo->SetActive(false);
    // There is no timer here: the message stays active until HideImportantMessage or the next
    // reset turns it off.
    importantMessageInfo->SetActive(true);
}

void UIManager::HideImportantMessage() {
    SetActive(importantMessageInfo, false);
}

// Pause menu ---------------------------------------------------------------------------------------

void UIManager::Pause() {
    // Refreshed before the panel is shown, so it opens with the saved settings already in place.
    LoadPauseMenuItems();
    if (!pauseAnimator) return;
    engine::GameObject& panel = pauseAnimator->gameObject();
    // The panel's own active state serves as the pause flag, so the same call opens and closes the
    // menu. Hiding the panel by another route leaves the time scale unchanged.
    if (panel.ActiveSelf()) {
        panel.SetActive(false);
        SetTimeScale_(1);
    } else {
        panel.SetActive(true);
        SetTimeScale_(0);
    }
}

void UIManager::LoadPauseMenuItems() {
    // Both halves of each on/off pair are hidden first, so switching on the one that matches the
    // saved setting leaves a single icon per pair. Without saved data none is shown.
    SetActive(pauseMusicOn, false);
    SetActive(pauseMusicOff, false);
    SetActive(pauseSoundFXOn, false);
    SetActive(pauseSoundFXOff, false);
    ZuvoPrefab* context = Context_();
    if (!context || !context->gameData) return;
    const GameDatas& data = *context->gameData;
    SetActive(data.soundOn ? pauseSoundFXOn : pauseSoundFXOff, true);
    // Showing the saved values must not run the change handlers.
    if (pauseSoundFXSlider) pauseSoundFXSlider->SetValueWithoutNotify(data.soundFXVolume);
    SetActive(data.music ? pauseMusicOn : pauseMusicOff, true);
    if (pauseMusicSlider) pauseMusicSlider->SetValueWithoutNotify(data.musicVolume);
    if (hapticToggle) hapticToggle->SetIsOnWithoutNotify(data.haptic);
}

void UIManager::MusicSliderValueChanged() {
    ZuvoPrefab* context = Context_();
    if (!pauseMusicSlider || !context || !context->gameData) return;
    const float value = pauseMusicSlider->Value();
    // The volume and the on/off flag are kept in step: 0.3 stores music as on, 0 stores it as off.
    context->gameData->musicVolume = value;
    context->gameData->music = value != 0;
    // Swaps the on/off icon to match. It writes the slider back without notifying, so this handler
    // is not entered again.
    LoadPauseMenuItems();
}

// Works like the music handler but on soundFXVolume and soundOn, so either slider can be at zero
// without silencing the other setting.
void UIManager::SoundFXSliderValueChanged() {
    ZuvoPrefab* context = Context_();
    if (!pauseSoundFXSlider || !context || !context->gameData) return;
    const float value = pauseSoundFXSlider->Value();
    context->gameData->soundFXVolume = value;
    context->gameData->soundOn = value != 0;
    LoadPauseMenuItems();
}

void UIManager::HapticToggle() {
    ZuvoPrefab* context = Context_();
    if (!context || !context->gameData) return;
    // A reference into the saved data, so the flip below changes the stored setting itself. The
    // toggle's own value is not read, and each call therefore reverses the setting once.
    bool& haptic = context->gameData->haptic;
    haptic = !haptic;
    // The switch shows the saved state, also when something other than a tap on it got here.
    if (hapticToggle) hapticToggle->SetIsOnWithoutNotify(haptic);
    // The same id that SoundBtn declares as kToggleSound. It plays for both directions of the
    // switch.
    PlaySfx_(43);
    // Switch the service first, so the confirming buzz is not dropped while it is still off.
    world().services().haptics().SetEnabled(haptic);
    // Only switching on is confirmed with a buzz.
    if (haptic) Haptic_(engine::HapticPreset::HeavyImpact);
}

// Start button and fade ------------------------------------------------------------------------------

void UIManager::StartLevel() {
    // Hidden before the level is told to start, so the button is gone for a second tap.
    SetObjectActive(startGameButton, false);
    if (_gameManager) _gameManager->StartLevel();
}

// The caller chooses the trigger. This animates blackAnimator only and changes no scene; FadeTo_
// is the call that takes a scene name.
void UIManager::BlackAnim(std::string animTrigger) {
    Trigger(blackAnimator, animTrigger);
}

// Shared helpers --------------------------------------------------------------------------------------

void UIManager::Haptic_(engine::HapticPreset preset) {
    // The context's vibration controller is preferred; without one the preset goes straight to the
    // haptics service.
    ZuvoPrefab* context = Context_();
    if (context && context->vibrationController)
        context->vibrationController->Vibrate(preset);
    else
        world().services().haptics().Preset(preset);
}

// The current level's sound component comes first, then the first one found in the world. Nothing
// is cached, so a change of level takes effect on the next call, and the result can be null.
MakeNoiseZuvo* UIManager::Noise_() {
    MakeNoiseZuvo* noise = _gameManager ? _gameManager->_makeNoise.Get() : nullptr;
    return noise ? noise : world().FindFirst<MakeNoiseZuvo>();
}

void UIManager::PlaySfx_(int id) {
    if (MakeNoiseZuvo* noise = Noise_()) noise->PlaySFX(id);
}

// Like PlaySfx_, does nothing when no sound component is found.
void UIManager::StopAllSounds_() {
    if (MakeNoiseZuvo* noise = Noise_()) noise->StopAllSounds();
}

// Acts on the whole world's clock. At 0 the level-end delays, which are in scaled seconds, stand
// still, while Frame goes on counting because it uses unscaled time.
void UIManager::SetTimeScale_(float scale) {
    world().time().SetTimeScale(scale);
}

// The scene name is handed to the context's fade object. If either is missing the call has no
// effect and the current scene stays.
void UIManager::FadeTo_(const std::string& scene) {
    ZuvoPrefab* context = Context_();
    if (context && context->black) context->black->BlackIn(scene);
}

// Registration -----------------------------------------------------------------------------------------

ZUVO_COMPONENT(UIManager, engine::Component) {
    // The strings are the names content refers to, so a member can be renamed in C++ as long as
    // its string stays the same. Private state such as shownCoins_ and endedLevel_ is left out and
    // exists only at run time.
    t.Field("_zuvoPrefab", &UIManager::_zuvoPrefab);
    t.Field("_gameManager", &UIManager::_gameManager);
    t.Field("coinCountText", &UIManager::coinCountText);
    t.Field("gemCountText", &UIManager::gemCountText);
    t.Field("coinCountIcon", &UIManager::coinCountIcon);
    t.Field("gemCountIcon", &UIManager::gemCountIcon);
    t.Field("coinCountTextAnim", &UIManager::coinCountTextAnim);
    t.Field("coinCountIconAnim", &UIManager::coinCountIconAnim);
    t.Field("gemCountTextAnim", &UIManager::gemCountTextAnim);
    t.Field("gemCountIconAnim", &UIManager::gemCountIconAnim);
    t.Field("keyIcon1", &UIManager::keyIcon1);
    t.Field("keyIcon2", &UIManager::keyIcon2);
    t.Field("keyIcon3", &UIManager::keyIcon3);
    t.Field("keyIcon1Pasif", &UIManager::keyIcon1Pasif);
    t.Field("keyIcon2Pasif", &UIManager::keyIcon2Pasif);
    t.Field("keyIcon3Pasif", &UIManager::keyIcon3Pasif);
    t.Field("keyIconAnim1", &UIManager::keyIconAnim1);
    t.Field("keyIconAnim2", &UIManager::keyIconAnim2);
    t.Field("keyIconAnim3", &UIManager::keyIconAnim3);
    t.Field("characterHealthBarImage", &UIManager::characterHealthBarImage);
    t.Field("opponentHealthBarImage", &UIManager::opponentHealthBarImage);
    t.Field("timerValueText", &UIManager::timerValueText);
    t.Field("weaponPickedMessage", &UIManager::weaponPickedMessage);
    t.Field("importantMessageInfo", &UIManager::importantMessageInfo);
    t.Field("importantMessageInfoText", &UIManager::importantMessageInfoText);
    t.Field("pauseAnimator", &UIManager::pauseAnimator);
    t.Field("handPointerMovementDrag", &UIManager::handPointerMovementDrag);
    t.Field("handPointerMovementswipe", &UIManager::handPointerMovementswipe);
    t.Field("blackAnimator", &UIManager::blackAnimator);
    t.Field("internetConnectionPopup", &UIManager::internetConnectionPopup);
    // This flag and the next one are run-time state although they are registered; each reset
    // overwrites them, so a value given in content does not last.
    t.Field("gameOver", &UIManager::gameOver);
    t.Field("levelIdTextAnimHided", &UIManager::levelIdTextAnimHided);
    t.Field("taptaptap", &UIManager::taptaptap);
    t.Field("pauseMusicOn", &UIManager::pauseMusicOn);
    t.Field("pauseMusicOff", &UIManager::pauseMusicOff);
    t.Field("pauseSoundFXOn", &UIManager::pauseSoundFXOn);
    t.Field("pauseSoundFXOff", &UIManager::pauseSoundFXOff);
    t.Field("pauseMusicSlider", &UIManager::pauseMusicSlider);
    t.Field("pauseSoundFXSlider", &UIManager::pauseSoundFXSlider);
    t.Field("levelProgressHolder", &UIManager::levelProgressHolder);
    t.Field("levelId", &UIManager::levelId);
    t.Field("levelIdTextAnim", &UIManager::levelIdTextAnim);
    t.Field("levelProgressItems", &UIManager::levelProgressItems);
    t.Field("levelProgressItemColors", &UIManager::levelProgressItemColors);
    t.Field("startGameButton", &UIManager::startGameButton);
    // Not read by the code, but kept registered so that a template carrying the field still finds
    // a match.
    t.Field("levelNameTexts", &UIManager::levelNameTexts);
    t.Field("weaponPickedMessageText", &UIManager::weaponPickedMessageText);
    t.Field("pressHerePointer", &UIManager::pressHerePointer);
    t.Field("hapticToggle", &UIManager::hapticToggle);
    t.Field("pushAlarmToggle", &UIManager::pushAlarmToggle);

    t.Field("levelCompletedAnimator", &UIManager::levelCompletedAnimator);
    t.Field("gameOverAnimator", &UIManager::gameOverAnimator);
    t.Field("titleText", &UIManager::titleText);
    t.Field("levelCompletedCoinCountText", &UIManager::levelCompletedCoinCountText);
    t.Field("levelCompletedGemCountText", &UIManager::levelCompletedGemCountText);
    t.Field("levelCompletedGameOverCoinCountText", &UIManager::levelCompletedGameOverCoinCountText);
    t.Field("levelCompletedGameOverGemCountText", &UIManager::levelCompletedGameOverGemCountText);
    t.Field("levelFailedGemCount", &UIManager::levelFailedGemCount);
    t.Field("levelCompletedStar1", &UIManager::levelCompletedStar1);
    t.Field("levelCompletedStar2", &UIManager::levelCompletedStar2);
    t.Field("levelCompletedStar3", &UIManager::levelCompletedStar3);
    // The two multipliers default to 2 in the class, and content can set other values through
    // these names.
    t.Field("doubleCoinMultiplayer", &UIManager::doubleCoinMultiplayer);
    t.Field("doubleGemMultiplayer", &UIManager::doubleGemMultiplayer);
    t.Field("afterRewardedContinueGO", &UIManager::afterRewardedContinueGO);
    t.Field("claimOfferGOGameOver", &UIManager::claimOfferGOGameOver);
    t.Field("x2OfferGOGameOver", &UIManager::x2OfferGOGameOver);
    t.Field("noThanksGOGameOver", &UIManager::noThanksGOGameOver);
    t.Field("afterRewardedContinueGOGameOver", &UIManager::afterRewardedContinueGOGameOver);
    t.Field("levelFailedCoinCount", &UIManager::levelFailedCoinCount);
    t.Field("rewardChestAnimator", &UIManager::rewardChestAnimator);
    t.Field("chestClosedGO", &UIManager::chestClosedGO);
    t.Field("chestOpenedGO", &UIManager::chestOpenedGO);
    t.Field("chestCoinCountText", &UIManager::chestCoinCountText);
    t.Field("chestGemCountText", &UIManager::chestGemCountText);
    t.Field("doubleCoinText", &UIManager::doubleCoinText);
    t.Field("doubleGemText", &UIManager::doubleGemText);
    t.Field("successRateHolder", &UIManager::successRateHolder);
    t.Field("failRateHolder", &UIManager::failRateHolder);
    t.Field("destroyRateSuccess", &UIManager::destroyRateSuccess);
    t.Field("destroyRateGameOver", &UIManager::destroyRateGameOver);
    t.Field("levelCompletedGemCount", &UIManager::levelCompletedGemCount);
    t.Field("levelCompletedX1X2Count", &UIManager::levelCompletedX1X2Count);
    t.Field("levelCompletedCalculatedGemCount", &UIManager::levelCompletedCalculatedGemCount);
    t.Field("option1Button", &UIManager::option1Button);
    t.Field("option2Button", &UIManager::option2Button);
    t.Field("option3Button", &UIManager::option3Button);
    t.Field("option1ButtonSelected", &UIManager::option1ButtonSelected);
    t.Field("option2ButtonSelected", &UIManager::option2ButtonSelected);
    t.Field("option3ButtonSelected", &UIManager::option3ButtonSelected);
    t.Field("damageIndicatorStopButton", &UIManager::damageIndicatorStopButton);
    t.Field("opponentIcon", &UIManager::opponentIcon);
    t.Field("opponentImages", &UIManager::opponentImages);
    t.Field("duelHolder", &UIManager::duelHolder);
    // Methods are registered by name so that buttons and events set up in content can call them.
    // HideImportantMessage, ShowDuel and LevelStarted are not in the list and are reached from C++
    // only.
    t.Method("ChooseOption", &UIManager::ChooseOption);
    t.Method("HideOptionButtons", &UIManager::HideOptionButtons);
    t.Method("ActivateOptionButtons", &UIManager::ActivateOptionButtons);
    t.Method("ActivateDamageIndicatorButton", &UIManager::ActivateDamageIndicatorButton);
    t.Method("SetOpponentImage", &UIManager::SetOpponentImage);
    t.Method("TapDamageIndicatorButton", &UIManager::TapDamageIndicatorButton);
    t.Method("SelectSign", &UIManager::SelectSign);

    t.Method("MakeEnableOperations", &UIManager::MakeEnableOperations);
    t.Method("FillUI", &UIManager::FillUI);
    t.Method("UpdateCountDownTimer", &UIManager::UpdateCountDownTimer);
    t.Method("HideCountDownTimer", &UIManager::HideCountDownTimer);
    t.Method("HideLevelId", &UIManager::HideLevelId);
    t.Method("HideLevelIdX", &UIManager::HideLevelIdX);
    t.Method("ActivateKey", &UIManager::ActivateKey);
    t.Method("ChangeCharacterHealthBar", &UIManager::ChangeCharacterHealthBar);
    t.Method("ChangeOpponentHealthBar", &UIManager::ChangeOpponentHealthBar);
    t.Method("ShowImportantMessage", &UIManager::ShowImportantMessage);
    t.Method("Pause", &UIManager::Pause);
    t.Method("LoadPauseMenuItems", &UIManager::LoadPauseMenuItems);
    t.Method("MusicSliderValueChanged", &UIManager::MusicSliderValueChanged);
    t.Method("SoundFXSliderValueChanged", &UIManager::SoundFXSliderValueChanged);
    t.Method("HapticToggle", &UIManager::HapticToggle);
    t.Method("StartLevel", &UIManager::StartLevel);
    t.Method("BlackAnim", &UIManager::BlackAnim);
    // SetLevelName and ClearIndicators have empty bodies; registering them lets content that still
    // names them resolve the call.
    t.Method("SetLevelName", &UIManager::SetLevelName);
    t.Method("ClearIndicators", &UIManager::ClearIndicators);
    t.Method("UpdateCoinStatTexts", &UIManager::UpdateCoinStatTexts);

    t.Method("LevelCompleted", &UIManager::LevelCompleted);
    t.Method("GameOver", &UIManager::GameOver);
    t.Method("NextLevelBtn", &UIManager::NextLevelBtn);
    t.Method("NextLevelExecute", &UIManager::NextLevelExecute);
    t.Method("RestartBtn", &UIManager::RestartBtn);
    t.Method("RetryLevelExecute", &UIManager::RetryLevelExecute);
    t.Method("RestartExecute", &UIManager::RestartExecute);
    t.Method("ContinueBtn", &UIManager::ContinueBtn);
    t.Method("ContinueBtnExecute", &UIManager::ContinueBtnExecute);
    t.Method("MenuBtn", &UIManager::MenuBtn);
    t.Method("MenuBtnExecute", &UIManager::MenuBtnExecute);
    t.Method("DoubleOfferBtn", &UIManager::DoubleOfferBtn);
    // The handlers ending in Earned are meant for a RewardedOffer's onEarned event, which comes
    // after the offer is reported as watched, not for a direct button press.
    t.Method("DoubleOfferEarned", &UIManager::DoubleOfferEarned);
    t.Method("OpenNoThanks", &UIManager::OpenNoThanks);
    t.Method("GameOverClaim", &UIManager::GameOverClaim);
    t.Method("GameOverClaimX2", &UIManager::GameOverClaimX2);
    t.Method("GameOverClaimEarned", &UIManager::GameOverClaimEarned);
    t.Method("GameOverClaimX2Earned", &UIManager::GameOverClaimX2Earned);
    t.Method("OpenNoThanksGameOver", &UIManager::OpenNoThanksGameOver);
    t.Method("UpdateLevelEndGemTextSuccess", &UIManager::UpdateLevelEndGemTextSuccess);
    t.Method("UpdateLevelEndInfoSuccess", &UIManager::UpdateLevelEndInfoSuccess);
    t.Method("OpenChest", &UIManager::OpenChest);
}

}  // namespace game
