/*
 * Handles the hand-over into and out of the run: the first input hides the steering hints, a
 * finish section halts the runner, and the reached multiplier is stored with a floor of 1.
 */
#include "engine/loop/World.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/UIManager.h"

namespace game {

void GameManager::NotePlayerInput() {
    if (_playerInput) return;
    // Set before the interface is looked up, so the hints are handled at most once even when no
    // interface exists.
    _playerInput = true;
    UIManager* ui = _gameUIManager ? _gameUIManager.Get() : world().FindFirst<UIManager>(true);
    if (!ui) return;
    widgets::SetActive(ui->handPointerMovementDrag, false);
    widgets::SetActive(ui->handPointerMovementswipe, false);
}

void GameManager::HaltRunner() {
    ZuvoPlayerController* runner = _zuvoPlayerController.Get();
    if (!runner) return;
    runner->stopCharacter = true;
    if (runner->splineFollower) runner->splineFollower->follow = false;
    runner->Stop();
    runner->GotoIdle();
}

void GameManager::SetX1X2Value(int value) {
    // A multiplier below 1 would take the level's gems away.
    _X1X2Value = value < 1 ? 1 : value;
}

}  // namespace game
