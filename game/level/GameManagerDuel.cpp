/*
 * Runs the sign duel: both picks are stored, the reveal compares them, and the outcome opens the
 * damage indicator, the hit exchange or a camera move. Delayed steps are routines that read the
 * picks or the level again after their wait, so they act on the state of that moment. The same
 * manager also counts through the fingers of each hand, which ends the level after the last one.
 * TryChoosingAgain must run before a second sign can be picked.
 */
#include <string>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/routine/Routine.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CameraSmoothFollowZuvo.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/UIManager.h"

namespace game {

// Signs ------------------------------------------------------------------------------------------

bool GameManager::SignBeats(int sign, int other) {
    // Each sign beats the one before it in a cycle of three: 1 beats 0, 2 beats 1, and 0 beats 2
    // since (2 + 1) % 3 is 0. Equal signs beat neither way.
    return ValidSign(sign) && ValidSign(other) && sign == (other + 1) % 3;
}

void GameManager::ChooseSign(int sign) {
    // The first valid pick locks the choice; later calls change nothing until optionSelected is
    // cleared.
    if (!ValidSign(sign) || optionSelected) return;
    ourSelection = sign;
    optionSelected = true;
}

void GameManager::SetOpponentSign(int sign) {
    if (ValidSign(sign)) randomOpponentSelection = sign;
}

// The reveal and the timing bar --------------------------------------------------------------------

void GameManager::WinLoseAnimationFinishedEvent(int whoCalled) {
    // Caller 1 is ignored, so the outcome is not handled on its call.
    if (whoCalled == 1) return;
    const int ours = ourSelection, theirs = randomOpponentSelection;
    if (SignBeats(ours, theirs)) {
        OpenDamageIndicator();
        return;
    }
    if (!SignBeats(theirs, ours)) return;  // a draw, or a sign outside the cycle
    if (_gameUIManager) {
        _gameUIManager->HideOptionButtons();
        _gameUIManager->SetButtons(false, false, false);
    }
    // This one losing pair gets the camera move and the scissors routine instead of the hit
    // exchange, so the two can-hit flags stay as they were.
    if (ours == 1 && theirs == 2) {
        OpenHairCutCameraOpponentWin();
        ActivateScissorsInOurHead();
        return;
    }
    ActivateGettingHit();
}

void GameManager::OpenDamageIndicator() {
    StartRoutine(OpenDamageIndicatorIE());
}

engine::Routine GameManager::OpenDamageIndicatorIE() {
    co_await engine::Wait(kDamageIndicatorDelay);
    // A hide still waiting from an earlier call would otherwise close the indicator just after it
    // opens.
    StopRoutine(hideIndicator_);
    if (_gameUIManager) _gameUIManager->ActivateDamageIndicatorButton(true);
    if (DamageIndicator* indicator = Indicator()) {
        indicator->ActivateDamageIndicator();
        indicator->StartPlaying();
    }
    if (_gameUIManager) _gameUIManager->HideOptionButtons();
    const int ours = ourSelection, theirs = randomOpponentSelection;
    // winSide is 0 when our sign wins, 1 when the opponent's does and 2 for a draw: ours 0 against
    // theirs 2 gives 0. An invalid sign leaves the previous value.
    if (ValidSign(ours) && ValidSign(theirs))
        winSide = ours == theirs ? 2 : (SignBeats(ours, theirs) ? 0 : 1);
}

void GameManager::HideDamageIndicator() {
    // The handle is kept so that opening the indicator can cancel this hide.
    hideIndicator_ = StartRoutine(HideDamageIndicatorIE());
}

engine::Routine GameManager::HideDamageIndicatorIE() {
    co_await engine::Wait(kHideDamageIndicatorDelay);
    if (DamageIndicator* indicator = Indicator()) indicator->HideDamageIndicator();
}

DamageIndicator* GameManager::Indicator() {
    // Looked up on first use and again whenever the reference is empty, so the result can still be
    // null.
    if (!damageIndicator) damageIndicator = world().FindFirst<DamageIndicator>(true);
    return damageIndicator.Get();
}

// The exchange ---------------------------------------------------------------------------------------

void GameManager::ActivateGettingHit() {
    zuvoPlayerCanHit = true;
    opponetCanHit = true;
}

void GameManager::EndExchange() {
    zuvoPlayerCanHit = false;
    opponetCanHit = false;
}

void GameManager::SetDamageBarHitSpeed(int hitSpeed) {
    damageBarHitSpeed = hitSpeed;
}

void GameManager::PlayBehaivor() {
    // Only the pair 2 and 2 is settled here; any other leaves winSide alone.
    if (ourSelection == 2 && randomOpponentSelection == 2) winSide = 2;
}

void GameManager::TryChoosingAgain() {
    optionSelected = false;
    if (_gameUIManager) {
        _gameUIManager->ActivateOptionButtons();
        _gameUIManager->SetButtons(false, false, false);
    }
    // Refills the running countdown from the level's full time.
    if (_levelManager) _levelManager->countDownTimerDecrease = _levelManager->countDownTimer;
}

// The finger sequence ----------------------------------------------------------------------------------

void GameManager::NextFinger() {
    // Fingers run from 0 to 4, so every fifth call moves on to the next hand. With two hands, the
    // tenth call from the start finishes the level.
    if (fingerId != 4) {
        fingerId += 1;
        return;
    }
    fingerId = 0;
    const int hands = _levelManager ? static_cast<int>(_levelManager->hands.size()) : 0;
    if (handId + 1 != hands) {
        handId += 1;
        return;
    }
    levelFinished = true;
    // The cut comes before the delayed stage end, so the success view is already showing while
    // that routine waits.
    CutToSuccessCam();
    StartRoutine(StageEndNewAfterTimeIE());
    if (_zuvoPrefab && _zuvoPrefab->vibrationController)
        _zuvoPrefab->vibrationController->Vibrate(engine::HapticPreset::MediumImpact);
}

// Cameras ------------------------------------------------------------------------------------------------

void GameManager::DuelCamera_(engine::GameObject* pose, float movementTime, float rotationSpeed) {
    // A view already active only gets a new target and speeds, and glides on from where it is. An
    // inactive one is placed at the main camera and has refPos cleared before it is switched on.
    CameraSmoothFollowZuvo* follow = cameraSmoothFollowZuvo.Get();
    if (!follow || !pose) return;
    follow->target = pose;
    follow->movementTime = movementTime;
    follow->rotationSpeed = rotationSpeed;
    engine::GameObject& view = follow->gameObject();
    if (view.ActiveSelf()) return;
    // It starts where the camera is, so the player sees its own glide rather than a jump.
    if (const engine::Camera* main = engine::Camera::Main(world())) {
        view.transform().SetPosition(main->transform().Position());
        view.transform().SetRotation(main->transform().Rotation());
    }
    follow->refPos = engine::Vec3(0);
    view.SetActive(true);
}

void GameManager::OpenFinalCamera() {
    DuelCamera_(_levelManager ? _levelManager->finalCameraPositionHolder.Get() : nullptr, 1, 0.8f);
}

void GameManager::OpenFinalCameraOpponentWin() {
    OpenFinalCamera();
}

void GameManager::OpenHairCutCameraOpponentWin() {
    // Same pose as the final camera, with a longer movement time and a higher rotation speed.
    DuelCamera_(_levelManager ? _levelManager->finalCameraPositionHolder.Get() : nullptr, 1.2f, 1.3f);
}

engine::Routine GameManager::TurnToNormalCameraIE() {
    co_await engine::Wait(0.8f);
    // The level is looked up after the wait; without one the pose is null and the camera stays as
    // it is.
    DuelCamera_(_levelManager ? _levelManager->normalCameraPositionKeeper.Get() : nullptr, 0.55f, 0.55f);
}

void GameManager::ActivateScissorsInOurHead() {
    StartRoutine(ActivateScissorsInOurHeadIE());
}

engine::Routine GameManager::ActivateScissorsInOurHeadIE() {
    co_await engine::Wait(0.5f);
}

}  // namespace game
