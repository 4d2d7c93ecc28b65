#pragma once
// The in-game interface: HUD (level label, progress strip, countdown, keys, messages), the pause
// menu with its settings, and the level-complete and game-over screens with their offers. One
// instance lives on the game context's interface root and serves every level; each level's
// GameManager hands itself over in _gameManager.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class ZuvoPrefab;
class GameManager;
class MakeNoiseZuvo;
struct DynamicConfig;

class UIManager : public engine::Component {
public:
    // Context and level -----------------------------------------------------------------------
    engine::Ref<ZuvoPrefab> _zuvoPrefab;
    engine::Ref<GameManager> _gameManager;

    // HUD -------------------------------------------------------------------------------------
    engine::Ref<engine::Text> coinCountText;
    engine::Ref<engine::Text> gemCountText;
    engine::Ref<engine::GameObject> coinCountIcon;
    engine::Ref<engine::GameObject> gemCountIcon;
    engine::Ref<engine::Animator> coinCountTextAnim;
    engine::Ref<engine::Animator> coinCountIconAnim;
    engine::Ref<engine::Animator> gemCountTextAnim;
    engine::Ref<engine::Animator> gemCountIconAnim;

    engine::Ref<engine::GameObject> keyIcon1;
    engine::Ref<engine::GameObject> keyIcon2;
    engine::Ref<engine::GameObject> keyIcon3;
    engine::Ref<engine::GameObject> keyIcon1Pasif;
    engine::Ref<engine::GameObject> keyIcon2Pasif;
    engine::Ref<engine::GameObject> keyIcon3Pasif;
    engine::Ref<engine::Animator> keyIconAnim1;
    engine::Ref<engine::Animator> keyIconAnim2;
    engine::Ref<engine::Animator> keyIconAnim3;

    engine::Ref<engine::Image> characterHealthBarImage;
    engine::Ref<engine::Image> opponentHealthBarImage;
    engine::Ref<engine::Text> timerValueText;
    engine::Ref<engine::GameObject> weaponPickedMessage;
    engine::Ref<engine::GameObject> importantMessageInfo;
    engine::Ref<engine::Text> importantMessageInfoText;
    engine::Ref<engine::Animator> pauseAnimator;  // its object is the pause panel
    engine::Ref<engine::GameObject> handPointerMovementDrag;
    engine::Ref<engine::GameObject> handPointerMovementswipe;
    engine::Ref<engine::Animator> blackAnimator;
    engine::Ref<engine::GameObject> internetConnectionPopup;
    bool gameOver = false;
    bool levelIdTextAnimHided = false;
    engine::Ref<engine::GameObject> taptaptap;

    engine::Ref<engine::GameObject> pauseMusicOn;
    engine::Ref<engine::GameObject> pauseMusicOff;
    engine::Ref<engine::GameObject> pauseSoundFXOn;
    engine::Ref<engine::GameObject> pauseSoundFXOff;
    engine::Ref<engine::Slider> pauseMusicSlider;
    engine::Ref<engine::Slider> pauseSoundFXSlider;

    engine::Ref<engine::GameObject> levelProgressHolder;
    engine::Ref<engine::Text> levelId;
    engine::Ref<engine::Animator> levelIdTextAnim;
    std::vector<engine::Ref<engine::GameObject>> levelProgressItems;  // each with an Image and an Animator
    std::vector<engine::Color> levelProgressItemColors;               // 0: pending item, 1: passed item
    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::Toggle> hapticToggle;  // shows the saved vibration switch

    // Carried by the template; nothing reads them.
    std::vector<engine::Ref<engine::Text>> levelNameTexts;
    engine::Ref<engine::Text> weaponPickedMessageText;
    engine::Ref<engine::GameObject> pressHerePointer;
    engine::Ref<engine::Toggle> pushAlarmToggle;

    // Level-end screens -------------------------------------------------------------------------
    engine::Ref<engine::Animator> levelCompletedAnimator;  // its object is the level-complete panel
    engine::Ref<engine::Animator> gameOverAnimator;        // its object is the game-over panel
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelCompletedCoinCountText;
    engine::Ref<engine::Text> levelCompletedGemCountText;
    engine::Ref<engine::Text> levelCompletedGameOverCoinCountText;
    engine::Ref<engine::Text> levelCompletedGameOverGemCountText;
    engine::Ref<engine::Text> levelFailedGemCount;
    engine::Ref<engine::GameObject> levelCompletedStar1;
    engine::Ref<engine::GameObject> levelCompletedStar2;
    engine::Ref<engine::GameObject> levelCompletedStar3;
    int doubleCoinMultiplayer = 2;
    int doubleGemMultiplayer = 2;
    engine::Ref<engine::GameObject> afterRewardedContinueGO;
    engine::Ref<engine::GameObject> claimOfferGOGameOver;
    engine::Ref<engine::GameObject> x2OfferGOGameOver;
    engine::Ref<engine::GameObject> noThanksGOGameOver;
    engine::Ref<engine::GameObject> afterRewardedContinueGOGameOver;

    // The game-over panel's coin figure beside levelFailedGemCount: what a claim pays, then what
    // it paid.
    engine::Ref<engine::Text> levelFailedCoinCount;

    // Reward chest: three banked keys open it after the level-complete panel.
    engine::Ref<engine::Animator> rewardChestAnimator;  // its object is the chest panel; trigger "Open"
    engine::Ref<engine::GameObject> chestClosedGO;      // the chest waiting for its tap
    engine::Ref<engine::GameObject> chestOpenedGO;      // what it paid and the way on
    engine::Ref<engine::Text> chestCoinCountText;
    engine::Ref<engine::Text> chestGemCountText;

    // Carried by the template; nothing reads them.
    engine::Ref<engine::Text> doubleCoinText;
    engine::Ref<engine::Text> doubleGemText;
    engine::Ref<engine::GameObject> successRateHolder;
    engine::Ref<engine::GameObject> failRateHolder;
    engine::Ref<engine::Text> destroyRateSuccess;
    engine::Ref<engine::Text> destroyRateGameOver;
    engine::Ref<engine::Text> levelCompletedGemCount;
    engine::Ref<engine::Text> levelCompletedX1X2Count;
    engine::Ref<engine::Text> levelCompletedCalculatedGemCount;

    // Duel ------------------------------------------------------------------------------------
    engine::Ref<engine::Button> option1Button;
    engine::Ref<engine::Button> option2Button;
    engine::Ref<engine::Button> option3Button;
    engine::Ref<engine::GameObject> option1ButtonSelected;
    engine::Ref<engine::GameObject> option2ButtonSelected;
    engine::Ref<engine::GameObject> option3ButtonSelected;
    engine::Ref<engine::Button> damageIndicatorStopButton;
    engine::Ref<engine::Image> opponentIcon;
    std::vector<std::string> opponentImages;  // portrait sprites
    // The duel's part of the HUD (health bars, options, portrait), shown while a duel runs.
    engine::Ref<engine::GameObject> duelHolder;

    // Delays of the level-end panels, in scaled seconds.
    static constexpr float kLevelCompletedPanelDelay = 1.5f;
    static constexpr float kGameOverPanelDelay = 1.4f;
    static constexpr float kNoThanksDelay = 1.5f;

    // HUD and pause menu (UIManager.cpp) ------------------------------------------------------------
    void Created() override;
    void Enabled() override;
    void Frame() override;

    // Called by each level's GameManager as it starts, before it activates the interface.
    void LevelStarted(GameManager& level);
    void MakeEnableOperations();
    void FillUI();
    void UpdateCountDownTimer();
    void HideCountDownTimer();
    void HideLevelId();
    void HideLevelIdX();
    void ActivateKey(int index);
    void ChangeCharacterHealthBar(float fillAmount);
    void ChangeOpponentHealthBar(float fillAmount);
    void ShowImportantMessage(std::string text);
    void HideImportantMessage();
    void Pause();
    void LoadPauseMenuItems();
    void MusicSliderValueChanged();
    void SoundFXSliderValueChanged();
    void HapticToggle();
    void StartLevel();
    void BlackAnim(std::string animTrigger);
    void SetLevelName() {}
    void ClearIndicators() {}
    // Shows the saved coin and gem totals at once; Frame counts later payments up to them.
    void UpdateCoinStatTexts();

    // Duel (UIManagerDuel.cpp) ----------------------------------------------------------------------
    static constexpr int kStrongHit = 50;
    static constexpr int kWeakHit = 40;
    // The blow's strength for a needle stopped at angle degrees (0..360): strong within 45 of 0.
    static int HitStrength(float angle);

    void ChooseOption(int optionId);
    void SetButtons(bool option1Selected, bool option2Selected, bool option3Selected);
    void HideOptionButtons();
    void ActivateOptionButtons();
    void ActivateDamageIndicatorButton(bool isActive);
    void SetOpponentImage(int opponentId);
    void TapDamageIndicatorButton();
    // An option button's choice of sign, handed to the level.
    void SelectSign(int sign);
    void ShowDuel(bool shown);

    // Level-end screens (UIManagerLevelEnd.cpp) -------------------------------------------------------
    // A level reports its end once: after the first LevelCompleted or GameOver of the current
    // GameManager, further reports of either kind are ignored.
    void LevelCompleted();
    void GameOver(int colorInd);
    bool LevelEndReported() const;
    // Whether a completion asks for a rating: every third one of the run, past level 3.
    static bool AsksForRating(int savedLevel, int completedThisRun);

    void NextLevelBtn();
    void NextLevelExecute();
    void RestartBtn();
    void RetryLevelExecute();
    void RestartExecute();
    void ContinueBtn();
    void ContinueBtnExecute();
    void MenuBtn();
    void MenuBtnExecute();
    void DoubleOfferBtn();
    void DoubleOfferEarned();
    void OpenNoThanks();
    void GameOverClaim();
    void GameOverClaimX2();
    void GameOverClaimEarned();
    void GameOverClaimX2Earned();
    void OpenNoThanksGameOver();
    void UpdateLevelEndGemTextSuccess();
    void UpdateLevelEndInfoSuccess();

    // Reward chest (UIManagerChest.cpp) ------------------------------------------------------------
    // Three keys are banked: the next NEXT shows the chest instead of leaving.
    bool ChestDue() const;
    // The chest's tap: pays a drawn reward once, spends three keys and shows what it paid.
    void OpenChest();
    bool CheckInternetConnection() const { return true; }

    // Share of the remaining gap a HUD counter covers per second of real time.
    static constexpr float kCountUpRate = 5.0f;

private:
    struct Reward_ {
        int coins = 0;
        int gems = 0;
    };
    struct ShownCount_ {
        int value = 0;
        bool counting = false;
    };

    ZuvoPrefab* Context_();
    const DynamicConfig* Economy_();
    MakeNoiseZuvo* Noise_();
    void CacheAnimators_();
    void Haptic_(engine::HapticPreset preset);
    void PlaySfx_(int id);
    void StopAllSounds_();
    void SetTimeScale_(float scale);
    void FadeTo_(const std::string& scene);
    void MarkLevelEnd_();
    void CountFailureReward_(GameManager& level);
    Reward_ Consolation_(int multiplier);
    static int LevelEndGems_(const GameManager& level);
    void PayClaim_(Reward_ reward);
    void SaveRecord_();
    void ShowGameOverContinue_();
    void ShowLevelEndFigures_(int coins, int gems);
    void ShowClaimFigures_(Reward_ reward);
    void BankLevelKeys_(const GameManager& level);
    bool ShowChest_();
    int BankedKeys_() const;
    void CountTowards_(ShownCount_& count, int saved, float dt, const engine::Ref<engine::Text>& label,
                       const engine::Ref<engine::Animator>& icon);

    engine::Routine SuccessRoutine_();
    engine::Routine GameOverRoutine_();
    engine::Routine OpenNoThanksRoutine_();
    engine::Routine OpenNoThanksGameOverRoutine_();

    // The GameManager whose end has been reported (see LevelCompleted).
    engine::Ref<GameManager> endedLevel_;
    bool endReported_ = false;
    engine::RoutineHandle noThanksGameOverRoutine_;
    ShownCount_ shownCoins_;
    ShownCount_ shownGems_;
};

}  // namespace game
