// The level-complete and game-over screens of UIManager, their offers and the ways out of them.

#include <algorithm>
#include <string>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEndOfferType.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/DynamicConfig.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"
#include "game/shell/RateUs.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/OptionalWidgets.h"
#include "game/ui/UIManager.h"

namespace game {

using widgets::SetActive;
using widgets::SetObjectActive;
using widgets::SetText;

// End reports ----------------------------------------------------------------------------------------

// A runner can report a failure twice and a stage can end twice within its 0.2 s delay; the
// first report of the level decides, so counts, payouts, events and panels happen once. The
// GameManager's own levelFinished cannot be the test: the duel sets it before its stage end.
bool UIManager::LevelEndReported() const {
    return endReported_ && endedLevel_.Get() == _gameManager.Get();
}

void UIManager::MarkLevelEnd_() {
    endReported_ = true;
    endedLevel_ = _gameManager;
}

void UIManager::LevelCompleted() {
    if (LevelEndReported()) return;
    MarkLevelEnd_();
    world().runRecord().outcome.assign("completed");

    ZuvoPrefab* context = Context_();
    GameManager* level = _gameManager.Get();
    if (level) level->levelFinished = true;

    const bool test = level && level->test;
    GameDatas* data = context && context->gameData ? context->gameData.get() : nullptr;
    if (data) {
        const int c = context->currentLevelInd;
        const int n = context->gameConfig ? static_cast<int>(context->gameConfig->levelOrder.size()) : 0;
        if (data->levelInd < c + 1) {
            const bool keepLevel = level && level->_levelManager && level->_levelManager->dontIncreaseLevelId;
            if (!keepLevel) data->levelInd = c + 1;
            if (n > 0 && data->levelInd > n) {
                data->levelInd = n;
                data->randomizeLevel = true;
            }
        }
        if (level) data->gemCount += level->_totalGemCount * level->_X1X2Value;
    }

    StartRoutine(SuccessRoutine_());

    if (test) return;
    world().services().publisher().LevelFinished(true, 100);
    if (!context) return;
    context->levelFinished += 1;
    if (data && AsksForRating(data->levelInd, context->levelFinished)) {
        if (auto* rateUs = world().FindFirst<RateUs>(true)) rateUs->CallRateUs();
    }
}

bool UIManager::AsksForRating(int savedLevel, int completedThisRun) {
    return savedLevel > 3 && completedThisRun > 0 && completedThisRun % 3 == 0;
}

engine::Routine UIManager::SuccessRoutine_() {
    co_await engine::Wait(kLevelCompletedPanelDelay);
    SetObjectActive(levelCompletedAnimator, true);
    world().runRecord().levelEnded = true;
}

void UIManager::GameOver(int /*colorInd*/) {
    if (LevelEndReported()) return;
    MarkLevelEnd_();
    world().runRecord().outcome.assign("failed");

    ZuvoPrefab* context = Context_();
    GameManager* level = _gameManager.Get();
    gameOver = true;
    if (context) context->levelRestartCount += 1;

    if (level) {
        level->levelFinished = true;
        level->UpdateLevelCompletedCoinCount();
        CountFailureReward_(*level);
        SetText(levelFailedGemCount, std::to_string(level->_totalGemCount));
    }
    SetText(titleText, "Level Failed");
    if (level && level->_giveMeTheMusic) level->_giveMeTheMusic->EndMusic();

    StartRoutine(GameOverRoutine_());
    world().services().publisher().LevelFinished(false, 50);
}

// The failure reward of the economy enters the level's counters; it is paid only when claimed.
void UIManager::CountFailureReward_(GameManager& level) {
    const DynamicConfig* economy = Economy_();
    level._levelFailedCoinCount = economy ? economy->LevelFailedCC : 0;
    level._levelFailedGemCount = economy ? economy->LevelFailedGC : 0;
    level.UpdateCoinCount();
    level.UpdateGemCount();
}

engine::Routine UIManager::GameOverRoutine_() {
    co_await engine::Wait(kGameOverPanelDelay);
    SetActive(afterRewardedContinueGOGameOver, true);
    SetObjectActive(gameOverAnimator, true);
    world().runRecord().levelEnded = true;
}

// Ways out ---------------------------------------------------------------------------------------------

void UIManager::NextLevelBtn() {
    Haptic_(engine::HapticPreset::SoftImpact);
    NextLevelExecute();
}

void UIManager::NextLevelExecute() {
    SetTimeScale_(1);
    StopAllSounds_();
    PlaySfx_(50);

    ZuvoPrefab* context = Context_();
    if (context) {
        const GameDatas* data = context->gameData.get();
        const GameConfig* config = context->gameConfig.get();
        const int played = context->currentLevelInd;
        if (data && data->randomizeLevel && config && !config->levelOrder.empty()) {
            const int hi = static_cast<int>(config->levelOrder.size());
            const int lo = std::clamp(config->minRandomLevelStart, 1, hi);
            if (lo == hi) {
                // A single candidate is taken even when it is the level just played.
                context->currentLevelInd = lo;
            } else {
                int drawn;
                do {
                    drawn = world().random().Range(lo, hi + 1);
                } while (drawn == played);
                context->currentLevelInd = drawn;
            }
        } else {
            context->currentLevelInd = played + 1;
        }
        context->restartLevel = false;
    }
    MakeEnableOperations();
    FadeTo_("Level");
}

void UIManager::RestartBtn() {
    Haptic_(engine::HapticPreset::SoftImpact);
    RetryLevelExecute();
}

void UIManager::RetryLevelExecute() {
    RestartExecute();
    MakeEnableOperations();
    FadeTo_("Level");
}

void UIManager::RestartExecute() {
    SetTimeScale_(1);
    StopAllSounds_();
    PlaySfx_(50);
    // The next start keeps levelRestartCount.
    if (ZuvoPrefab* context = Context_()) context->restartLevel = true;
}

void UIManager::ContinueBtn() {
    Haptic_(engine::HapticPreset::SoftImpact);
}

void UIManager::ContinueBtnExecute() {
    ZuvoPrefab* context = Context_();
    if (context && _gameManager && _gameManager->_levelManager)
        context->currentStage = _gameManager->_levelManager->stageIndex;
    RestartExecute();
}

void UIManager::MenuBtn() {
    SetTimeScale_(1);
    Haptic_(engine::HapticPreset::SoftImpact);
}

void UIManager::MenuBtnExecute() {
    StopAllSounds_();
    PlaySfx_(50);
    if (ZuvoPrefab* context = Context_()) context->restartLevel = false;
    FadeTo_("Menu");
}

// Level-complete offer ----------------------------------------------------------------------------------

void UIManager::DoubleOfferBtn() {
    Haptic_(engine::HapticPreset::SoftImpact);
}

void UIManager::DoubleOfferEarned() {
    SetActive(afterRewardedContinueGO, true);
    world().services().log().Log("Gelmemeli");
    if (levelCompletedAnimator) levelCompletedAnimator->SetTrigger("VB");

    GameManager* level = _gameManager.Get();
    ZuvoPrefab* context = Context_();
    if (!level) return;
    GameDatas* data = context && context->gameData ? context->gameData.get() : nullptr;
    if (level->_offerType == LevelEndOfferType::Gem) {
        level->_videoBonusGemCount = level->_totalGemCount * (doubleGemMultiplayer - 1);
        SetText(levelCompletedGemCountText, "+" + std::to_string(level->_videoBonusGemCount));
        level->UpdateGemCount();
        if (data) data->gemCount += level->_videoBonusGemCount;
    } else if (level->_offerType == LevelEndOfferType::Coin) {
        level->_videoBonusCoinCount = level->_totalCoinCount * (doubleCoinMultiplayer - 1);
        SetText(levelCompletedCoinCountText, "+" + std::to_string(level->_videoBonusCoinCount));
        level->UpdateCoinCount();
        if (data) data->coinCount += level->_videoBonusCoinCount;
    }
}

void UIManager::OpenNoThanks() {
    StartRoutine(OpenNoThanksRoutine_());
}

engine::Routine UIManager::OpenNoThanksRoutine_() {
    co_await engine::Wait(kNoThanksDelay);
}

void UIManager::UpdateLevelEndGemTextSuccess() {
    if (!_gameManager) return;
    // The screen shows what was paid: the level's gems times the multiplier its finish reached.
    const int multiplier = _gameManager->_X1X2Value;
    SetText(levelCompletedGemCountText, std::to_string(_gameManager->_totalGemCount * multiplier));
    SetText(levelCompletedX1X2Count, "X" + std::to_string(multiplier));
    SetText(levelCompletedCalculatedGemCount, std::to_string(_gameManager->_totalGemCount * multiplier));
}

void UIManager::UpdateLevelEndInfoSuccess() {
    if (_gameManager) SetText(levelCompletedCoinCountText, std::to_string(_gameManager->_totalCoinCount));
    SetActive(levelCompletedStar1, true);
    SetActive(levelCompletedStar2, true);
    SetActive(levelCompletedStar3, true);
}

// Game-over offers --------------------------------------------------------------------------------------

void UIManager::GameOverClaim() {
    Haptic_(engine::HapticPreset::SoftImpact);
}

void UIManager::GameOverClaimX2() {
    Haptic_(engine::HapticPreset::SoftImpact);
}

void UIManager::ShowGameOverContinue_() {
    // A claim made before "No thanks" appeared must not bring it back afterwards.
    StopRoutine(noThanksGameOverRoutine_);
    SetActive(noThanksGOGameOver, false);
    SetActive(afterRewardedContinueGOGameOver, true);
    SetActive(claimOfferGOGameOver, false);
    SetActive(x2OfferGOGameOver, false);
    SetObjectActive(gameOverAnimator, true);
}

void UIManager::GameOverClaimEarned() {
    ShowGameOverContinue_();
    const DynamicConfig* economy = Economy_();
    const int coins = economy ? economy->LevelFailedCC : 0;
    const int gems = economy ? economy->LevelFailedGC : 0;
    if (GameManager* level = _gameManager.Get()) CountFailureReward_(*level);
    ZuvoPrefab* context = Context_();
    if (context && context->gameData) {
        context->gameData->coinCount += coins;
        context->gameData->gemCount += gems;
    }
}

void UIManager::GameOverClaimX2Earned() {
    ShowGameOverContinue_();
    const DynamicConfig* economy = Economy_();
    const int coins = 2 * (economy ? economy->LevelFailedCC : 0);
    const int gems = 2 * (economy ? economy->LevelFailedGC : 0);
    ZuvoPrefab* context = Context_();
    if (context && context->gameData) {
        context->gameData->coinCount += coins;
        context->gameData->gemCount += gems;
    }
    SetText(levelCompletedGameOverCoinCountText, "+" + std::to_string(coins));
    SetText(levelCompletedGameOverGemCountText, "+" + std::to_string(gems));
    if (_gameManager) _gameManager->UpdateCoinCount();
}

void UIManager::OpenNoThanksGameOver() {
    StopRoutine(noThanksGameOverRoutine_);
    noThanksGameOverRoutine_ = StartRoutine(OpenNoThanksGameOverRoutine_());
}

engine::Routine UIManager::OpenNoThanksGameOverRoutine_() {
    co_await engine::Wait(kNoThanksDelay);
    SetActive(noThanksGOGameOver, true);
}

}  // namespace game
