// The level-complete and game-over screens of UIManager, their offers and the ways out of them.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Services.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEndOfferType.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/DynamicConfig.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"
#include "game/shell/RateUs.h"
#include "game/shell/SaturatingCount.h"
#include "game/shell/StartOperations.h"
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
        // The panel shows these two figures; a win pays exactly them.
        if (level) {
            AddSaturating(data->coinCount, level->_totalCoinCount);
            AddSaturating(data->gemCount, LevelEndGems_(*level));
            BankLevelKeys_(*level);
        }
    }
    SaveRecord_();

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

    // A failure earns the consolation only: the completion reward stays out of its counters,
    // so the panel shows what a claim pays.
    if (level) {
        level->levelFinished = true;
        CountFailureReward_(*level);
        ShowClaimFigures_({level->_levelFailedCoinCount, level->_levelFailedGemCount});
    }
    SetText(titleText, "Level Failed");
    ActivateKey(0);  // the level's keys are lost with it; the banked ones stay
    if (level && level->_giveMeTheMusic) level->_giveMeTheMusic->EndMusic();

    StartRoutine(GameOverRoutine_());
    world().services().publisher().LevelFinished(false, 50);
    SaveRecord_();
}

// The failure reward of the economy enters the level's counters; it is paid only when claimed.
void UIManager::CountFailureReward_(GameManager& level) {
    const Reward_ consolation = Consolation_(1);
    level._levelFailedCoinCount = consolation.coins;
    level._levelFailedGemCount = consolation.gems;
    level.UpdateCoinCount();
    level.UpdateGemCount();
}

// What a claim pays, once or doubled. The consolation is at most half a win in each currency,
// so even the doubled claim pays no more than a plain win: failing is never worth more.
UIManager::Reward_ UIManager::Consolation_(int multiplier) {
    const DynamicConfig* economy = Economy_();
    if (!economy) return {};
    return {multiplier * std::min(economy->LevelFailedCC, economy->LevelCompletedCC / 2),
            multiplier * std::min(economy->LevelFailedGC, economy->LevelCompletedGC / 2)};
}

// Gems of a win: the level's total times its multiplier.
int UIManager::LevelEndGems_(const GameManager& level) {
    int gems = 0;
    AddSaturating(gems, static_cast<std::int64_t>(level._totalGemCount) * level._X1X2Value);
    return gems;
}

engine::Routine UIManager::GameOverRoutine_() {
    co_await engine::Wait(kGameOverPanelDelay);
    SetActive(afterRewardedContinueGOGameOver, true);
    SetObjectActive(gameOverAnimator, true);
    world().runRecord().levelEnded = true;
}

// A level's progress and rewards must survive the app being killed before its next pause.
void UIManager::SaveRecord_() {
    ZuvoPrefab* context = Context_();
    StartOperations* saver = context ? context->gameObject().GetComponent<StartOperations>() : nullptr;
    if (!saver) saver = world().FindFirst<StartOperations>(true);
    if (saver) saver->SaveData();
}

// Ways out ---------------------------------------------------------------------------------------------

void UIManager::NextLevelBtn() {
    Haptic_(engine::HapticPreset::SoftImpact);
    // Three banked keys: the chest comes first, and its own NEXT leaves once it is opened.
    if (ShowChest_()) return;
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
    // The interface resets when the next level starts (LevelStarted), under the fade: reset
    // now, the new level's label and hint would show over the old scene while it fades.
    FadeTo_("Level");
}

void UIManager::RestartBtn() {
    Haptic_(engine::HapticPreset::SoftImpact);
    RetryLevelExecute();
}

void UIManager::RetryLevelExecute() {
    RestartExecute();
    FadeTo_("Level");  // reset by LevelStarted, as for the next level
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
    // A stage's slow motion would otherwise carry the fade and its sounds out slowed and low.
    CamSlowMotionDelay* slow = _gameManager ? _gameManager->_camSlowMotionDelay.Get() : nullptr;
    if (!slow) slow = world().FindFirst<CamSlowMotionDelay>();
    if (slow) slow->EndMotionEffect();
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
    // The panel then shows the multiplied figures, and the extra over what was paid is paid now.
    const LevelEndOfferType offer = level->_offerType;
    const bool gems = offer == LevelEndOfferType::Gem || offer == LevelEndOfferType::Both;
    const bool coins = offer == LevelEndOfferType::Coin || offer == LevelEndOfferType::Both;
    if (!gems && !coins) return;
    const int paidCoins = level->_totalCoinCount, paidGems = LevelEndGems_(*level);
    if (gems) {
        level->_videoBonusGemCount = level->_totalGemCount * (doubleGemMultiplayer - 1);
        level->UpdateGemCount();
        if (data) AddSaturating(data->gemCount, static_cast<std::int64_t>(LevelEndGems_(*level)) - paidGems);
    }
    if (coins) {
        level->_videoBonusCoinCount = level->_totalCoinCount * (doubleCoinMultiplayer - 1);
        level->UpdateCoinCount();
        if (data) AddSaturating(data->coinCount, static_cast<std::int64_t>(level->_totalCoinCount) - paidCoins);
    }
    ShowLevelEndFigures_(level->_totalCoinCount, LevelEndGems_(*level));
    SaveRecord_();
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
    const int paid = LevelEndGems_(*_gameManager);
    SetText(levelCompletedGemCountText, std::to_string(paid));
    SetText(levelCompletedX1X2Count, "X" + std::to_string(_gameManager->_X1X2Value));
    SetText(levelCompletedCalculatedGemCount, std::to_string(paid));
}

void UIManager::UpdateLevelEndInfoSuccess() {
    if (_gameManager) SetText(levelCompletedCoinCountText, std::to_string(_gameManager->_totalCoinCount));
    SetActive(levelCompletedStar1, true);
    SetActive(levelCompletedStar2, true);
    SetActive(levelCompletedStar3, true);
}

// The level-complete panel's two figures: everything the win has paid so far.
void UIManager::ShowLevelEndFigures_(int coins, int gems) {
    SetText(levelCompletedCoinCountText, std::to_string(coins));
    SetText(levelCompletedGemCountText, std::to_string(gems));
    SetText(levelCompletedCalculatedGemCount, std::to_string(gems));
}

// The game-over panel's figures: what a claim pays before it is made, what it paid after.
void UIManager::ShowClaimFigures_(Reward_ reward) {
    SetText(levelFailedCoinCount, std::to_string(reward.coins));
    SetText(levelFailedGemCount, std::to_string(reward.gems));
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
    if (GameManager* level = _gameManager.Get()) CountFailureReward_(*level);
    PayClaim_(Consolation_(1));
}

void UIManager::GameOverClaimX2Earned() {
    ShowGameOverContinue_();
    PayClaim_(Consolation_(2));
    if (_gameManager) _gameManager->UpdateCoinCount();
}

void UIManager::PayClaim_(Reward_ reward) {
    ZuvoPrefab* context = Context_();
    if (context && context->gameData) {
        AddSaturating(context->gameData->coinCount, reward.coins);
        AddSaturating(context->gameData->gemCount, reward.gems);
    }
    SetText(levelCompletedGameOverCoinCountText, "+" + std::to_string(reward.coins));
    SetText(levelCompletedGameOverGemCountText, "+" + std::to_string(reward.gems));
    ShowClaimFigures_(reward);
    SaveRecord_();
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
