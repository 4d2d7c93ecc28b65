#pragma once
// The game manager of the "Level" scene. Start-up makes sure the persistent context exists,
// picks and loads the level, wires every stage to the shared sound, haptics and interface,
// creates the runner when the level needs one and sets up the stage. Afterwards it keeps the
// level's reward counters, ends the stage, switches the level's virtual cameras and plays the
// pooled effects (GameManagerRewards.cpp).

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/camera/CamSetup.h"
#include "game/level/CompletionReward.h"
#include "game/level/EffectRing.h"
#include "game/level/GameSection.h"
#include "game/level/LevelEndOfferType.h"
#include "game/level/RunStats.h"

namespace engine {
class Light;
class VirtualCamera;
}  // namespace engine

namespace game {

class ZuvoPrefab;
class WomanBigController;
class ZuvoPlayerController;
class UIManager;
class CameraFollow;
class MakeNoiseZuvo;
class SlideNoise;
class GiveMeTheMusic;
class PlayerVoice;
class LevelManagerSimple;
struct GameDatas;
struct GameConfig;
class DamageIndicator;
class CamSlowMotionDelay;
class CameraFOVLerp;
class CameraSmoothFollowZuvo;
struct StageZuvo;

class GameManager : public engine::Component, public RunStatsSource {
public:
    // Packaged content the start-up makes copies of.
    static constexpr const char* kPlayerTemplate = "ZuvoPlayer";
    static constexpr const char* kLevelAssetPrefix = "Levels/Lv";
    static constexpr const char* kConfettiTemplate = "FinishConfettiSet";
    static constexpr int kConfettiCount = 5;
    static constexpr const char* kZombieBloodTemplate = "BloodParticle";
    static constexpr const char* kZombieBlowTemplate = "ZombieBlowFX";
    static constexpr int kZombieBlowCount = 3;
    static constexpr int kStageChangeSound = 35;
    static constexpr int kThunderSound = 53;
    static constexpr float kStageEndDelay = 0.2f;
    static constexpr float kFakeInputDelay = 1.4f;
    static constexpr int kMaxKeys = 3;

    // Context, runner, interface, camera ---------------------------------------------------------
    engine::Ref<ZuvoPrefab> _zuvoPrefab;
    engine::Ref<ZuvoPlayerController> _zuvoPlayerController;
    engine::Ref<UIManager> _gameUIManager;
    engine::Ref<CameraFollow> _cameraFollow;

    // Shared sound players, found at start-up.
    engine::Ref<MakeNoiseZuvo> _makeNoise;
    engine::Ref<SlideNoise> _slideNoise;
    engine::Ref<GiveMeTheMusic> _giveMeTheMusic;
    engine::Ref<PlayerVoice> _PlayerVoice;
    engine::Ref<CamSlowMotionDelay> _camSlowMotionDelay;
    // Camera movers of the scene, found at start-up.
    engine::Ref<CameraFOVLerp> cameraFovLerp;
    engine::Ref<CameraSmoothFollowZuvo> cameraSmoothFollowZuvo;  // the duel's camera

    // Flags --------------------------------------------------------------------------------------
    bool _thereIsNoise = false;
    bool _playerInput = false;
    bool _inputDeactivated = false;
    bool musicStart = false;
    // Test mode: the scene's own content is played; no level asset, no publisher level events.
    bool test = false;
    bool levelFinished = false;

    engine::Ref<LevelManagerSimple> _levelManager;

    // Reward counters ----------------------------------------------------------------------------
    int _targetKilledCoinCount = 0;
    int _collectedGemCount = 0;
    int _collectedCoinCount = 0;
    int _collectedKeyCount = 0;
    int _levelCompletedCoinCount = 0;
    int _levelCompletedGemCount = 0;
    int _levelFailedCoinCount = 0;
    int _levelFailedGemCount = 0;
    int _videoBonusCoinCount = 0;
    int _videoBonusGemCount = 0;
    int _levelCompletedKeyCount = 0;
    int _levelFailedKeyCount = 0;
    int _videoBonusKeyCount = 0;
    int _totalCoinCount = 0;
    int _totalGemCount = 0;
    int _totalKeyCount = 0;
    LevelEndOfferType _offerType = LevelEndOfferType::Coin;
    // Gem multiplier applied when the level completes.
    int _X1X2Value = 1;
    // Why the level ended ("finished", "smashed", "columns empty", ...); the first cause noted
    // stands, so a failure reported by two components keeps the one that happened first.
    std::string endCause;
    // Where the player was when that cause was noted: metres along the course, or the squad's
    // distance down the battle track; negative while nothing has ended the level.
    double endAt = -1;

    // Scene effects ------------------------------------------------------------------------------
    // Carried by the follow camera. When the scene sets none, the level's own object named
    // "Rain" (a storm placed on the course) is taken at start-up.
    engine::Ref<engine::GameObject> rain;
    engine::Ref<WomanBigController> womanBig;  // the judge of a dress-up run
    engine::Ref<engine::Light> sun;

    // Effect rings; each holds its objects and the index of the next one.
    EffectRing _collectGoldFX;
    EffectRing _moneyParFX;
    EffectRing _buyFX;
    EffectRing _goldCollectedFX;
    EffectRing _jewelCollectedFX_Red;
    EffectRing _jewelCollectedFX_Green;
    EffectRing _jewelCollectedFX_Blue;
    EffectRing _jewelFinishFX;
    EffectRing _jewelDropFX;
    EffectRing _finishConfettiFX;  // made at start-up from kConfettiTemplate
    EffectRing _zombieBlowFXs;
    EffectRing _waterSplashFX;
    EffectRing _clubGateHitFX;
    engine::Ref<engine::GameObject> _zombieBloodFX;
    // Which jewel ring JewelCollectedFX plays: 0 red, 1 green, 2 blue.
    int jewelColorId = 0;

    // Duel state ---------------------------------------------------------------------------------
    bool optionSelected = false;
    int damageBarHitSpeed = 0;
    bool zuvoPlayerCanHit = false;
    bool opponetCanHit = false;
    int handId = 0;
    int fingerId = 0;
    int questionIndex = 0;
    int winSide = 0;
    int randomOpponentSelection = 0;
    int ourSelection = 0;
    engine::Ref<DamageIndicator> damageIndicator;  // found on first need when not set

    // Finish and level props ---------------------------------------------------------------------
    GameSection _gameSection = GameSection::Running;
    int _taptapCount = 0;
    int _taptapCountFinish = 0;
    int activeZombies = 0;
    // Zombies alive in the level, and what the stage still has to deal with.
    std::vector<engine::Ref<engine::GameObject>> _allZombies;
    std::vector<engine::Ref<engine::GameObject>> _stageTargets;
    std::vector<engine::Ref<engine::GameObject>> floors;  // every object tagged "High"
    engine::Vec3 _lastHexPosition{0, 0, 0};

    // Creation, start-up, stage set-up, per frame (GameManager.cpp) ----------------------------
    void Created() override;
    void Started() override;
    void Frame() override;
    // A fog the level slid in does not follow the player out of the level.
    void Destroyed() override;

    // Sets up the current stage, or completes the level past the last one. The argument is
    // ignored; the stage played is the one chosen at start-up.
    void StageSetup(bool loadStage);
    // Starts the current stage's music, once per level.
    void StartMusic();
    void StartLevel() {}
    // Sets _playerInput after kFakeInputDelay.
    void FakeInput();
    engine::Routine FakeInputIE();

    // Call points with no effect.
    void ChangeCameraFOV(float fovValueFrom, float fovValueTo, float transitionTime);
    void GotoStartCamera() {}
    void TurnToNormalCamera() {}
    void UpdatePlayerStats() {}
    void WritePerformanceLog(std::string text);

    // Counters, stage end, cameras, effects (GameManagerRewards.cpp) ----------------------------
    void UpdateCoinCount();
    void UpdateGemCount();
    // The completion reward, grown by how well the level was played (CompletionReward.h).
    void UpdateLevelCompletedCoinCount();
    // What the level's play counts so far: soldiers standing in a battle, zombies killed on a
    // zombie course.
    LevelPlay PlayedSoFar() const;
    // _totalKeyCount = _collectedKeyCount, shown by the interface.
    void ActivateKey();
    void NoteEndCause(std::string cause);
    // Pickups taken on the course: the collected counters grow, then their totals are redone.
    void AddCollectedCoins(int count);
    void AddCollectedGem();
    void AddCollectedKey();  // at most three keys
    // The coins, gems and keys collected in the level.
    void WriteRunStats(nlohmann::json& run) const override;

    void StageEndNew();
    // StageEndNew after kStageEndDelay scaled seconds.
    void StageEndNewAfterTime();
    engine::Routine StageEndNewAfterTimeIE();
    // Confetti around the winner (runner, king or squad) as a level is won, and every finish
    // gate of the level fires its own.
    void CelebrateFinish();
    void StageEndZoomCameraOut();
    engine::Routine StageEndZoomCameraOutIE();
    void CheckStageEventing();

    void OpenSuccessCam();
    // The duel's and the finger sequence's views stand across the runner from the success view, so a
    // blend would sweep the lens through the runner: the duel's end cuts to it instead.
    void CutToSuccessCam();
    void OpenFailCam();
    void Open2XCam();
    void OpenGameCam();

    void MoneyParPuff(engine::Vec3 position);
    void BuyFX(engine::Vec3 position);
    void GoldCollectedFX(engine::Vec3 position);
    void JewelCollectedFX(engine::Vec3 position);
    void JewelFinishFX(engine::Vec3 position);
    void JewelDropFX(engine::Vec3 position);
    void PlayFinishConfettiFX(engine::Vec3 position);

    // The sun flashes, then thunder rolls; repeats every 15 to 22 s once started.
    void Thunder();
    engine::Routine ThunderIE();
    engine::Routine ReturnStartPositionIE();

    // Duel (GameManagerDuel.cpp) ----------------------------------------------------------------
    // Hand signs 0, 1, 2 in a cycle: 1 beats 0, 2 beats 1, 0 beats 2. Other values beat nothing.
    static bool SignBeats(int sign, int other);
    static bool ValidSign(int sign) { return sign >= 0 && sign <= 2; }
    static constexpr float kDamageIndicatorDelay = 0.1f;
    static constexpr float kHideDamageIndicatorDelay = 2.5f;

    // The duel's content sets the two signs and marks the choice before the reveal.
    void ChooseSign(int sign);
    void SetOpponentSign(int sign);

    // The signs' reveal has ended; a call with whoCalled 1 is ignored.
    void WinLoseAnimationFinishedEvent(int whoCalled);
    void OpenDamageIndicator();
    engine::Routine OpenDamageIndicatorIE();
    void HideDamageIndicator();
    engine::Routine HideDamageIndicatorIE();
    void ActivateGettingHit();
    // Clears the hit flags once an exchange has been played out, ready for the next one.
    void EndExchange();
    void SetDamageBarHitSpeed(int hitSpeed);
    void PlayBehaivor();
    void TryChoosingAgain();
    void NextFinger();
    void OpenFinalCamera();
    void OpenFinalCameraOpponentWin();
    void OpenHairCutCameraOpponentWin();
    engine::Routine TurnToNormalCameraIE();
    void ActivateScissorsInOurHead();
    engine::Routine ActivateScissorsInOurHeadIE();
    void ActivateRockInOurHand() {}
    void RPSAnimationPlayed() {}
    void OpenHairCutCameraZuvoPlayerWin() {}
    DamageIndicator* Indicator();

    // Finishes (GameManagerFinish.cpp) --------------------------------------------------------
    // The player's first real input starts play: the steering hints go away.
    void NotePlayerInput();
    // A finish section takes over from the run: the runner stops on the course and stands idle.
    void HaltRunner();
    // The multiplier a finish reached; the gems of a completed level are multiplied by it.
    void SetX1X2Value(int value);

private:
    // Zombies (GameManagerZombies.cpp)
    void GatherStageZombies_(StageZuvo& stage, engine::GameObject& root);
    void SetupStageZombies_(StageZuvo& stage);
    void PrepareZombieEffects_();

    void FindSoundPlayers_();
    static void KeepSavedLevelInOrder_(GameDatas& data, const GameConfig& config);
    void ChooseLevel_();
    void WireStages_();
    void FindPlayer_();
    void CompleteLevel_();
    double PlayerProgress_();
    engine::Vec3 CelebrationSpot_() const;
    void SwitchCamera_(engine::VirtualCamera* outgoing, engine::VirtualCamera* incoming);
    // Sends the smooth-follow camera to a duel pose; the first time, it takes over the view from
    // where the camera is, blending with the level's blend.
    void DuelCamera_(engine::GameObject* pose, float movementTime, float rotationSpeed);
    void FindCameras_();
    // A bar opened again within the hide delay must not be hidden by the earlier exchange's timer.
    engine::RoutineHandle hideIndicator_;
};

}  // namespace game
