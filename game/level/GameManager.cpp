/*
 * Takes a level from the saved progress to its first playable stage, then runs its clocks frame by
 * frame. Started settles the saved level number and ChooseLevel_ turns it into an instantiated
 * asset; only then are the level manager, cameras, sun and stages looked up, since the asset may
 * bring them. WireStages_ fills one StageZuvo record per stage root, and StageSetup shows the one
 * at stageIndex or completes the level once the index has passed the last. The steps share the
 * persistent context, the level manager and the world's run record, and the looked-up references
 * may be null, so they are tested before use.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/Vibrate.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraSmoothFollowZuvo.h"
#include "game/camera/LevelCameras.h"
#include "game/camera/ShakeCamera.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/StageSetupSimple.h"
#include "game/player/WomanBigController.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/scripting/CutSceneScript.h"
#include "game/scripting/EventingScript.h"
#include "game/shell/Black.h"
#include "game/shell/QualityManager.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/UIManager.h"

namespace game {

// The strings are the names by which reflection knows the members, so they are a contract with
// whatever binds by name: renaming a C++ member is harmless while its string stays the same. State
// built up during play, such as endCause, endAt, _allZombies and _stageTargets, is not listed.
ZUVO_COMPONENT(GameManager, engine::Component) {
    t.Field("_zuvoPrefab", &GameManager::_zuvoPrefab);
    t.Field("_zuvoPlayerController", &GameManager::_zuvoPlayerController);
    t.Field("_gameUIManager", &GameManager::_gameUIManager);
    t.Field("_cameraFollow", &GameManager::_cameraFollow);
    t.Field("_makeNoise", &GameManager::_makeNoise);
    t.Field("_slideNoise", &GameManager::_slideNoise);
    t.Field("_giveMeTheMusic", &GameManager::_giveMeTheMusic);
    t.Field("_PlayerVoice", &GameManager::_PlayerVoice);
    t.Field("_camSlowMotionDelay", &GameManager::_camSlowMotionDelay);
    t.Field("cameraFovLerp", &GameManager::cameraFovLerp);
    t.Field("cameraSmoothFollowZuvo", &GameManager::cameraSmoothFollowZuvo);
    t.Field("_thereIsNoise", &GameManager::_thereIsNoise);
    t.Field("_playerInput", &GameManager::_playerInput);
    t.Field("_inputDeactivated", &GameManager::_inputDeactivated);
    t.Field("musicStart", &GameManager::musicStart);
    t.Field("test", &GameManager::test);
    t.Field("levelFinished", &GameManager::levelFinished);
    t.Field("_levelManager", &GameManager::_levelManager);
    t.Field("_targetKilledCoinCount", &GameManager::_targetKilledCoinCount);
    t.Field("_collectedGemCount", &GameManager::_collectedGemCount);
    t.Field("_collectedCoinCount", &GameManager::_collectedCoinCount);
    t.Field("_collectedKeyCount", &GameManager::_collectedKeyCount);
    t.Field("_levelCompletedCoinCount", &GameManager::_levelCompletedCoinCount);
    t.Field("_levelCompletedGemCount", &GameManager::_levelCompletedGemCount);
    t.Field("_levelFailedCoinCount", &GameManager::_levelFailedCoinCount);
    t.Field("_levelFailedGemCount", &GameManager::_levelFailedGemCount);
    t.Field("_videoBonusCoinCount", &GameManager::_videoBonusCoinCount);
    t.Field("_videoBonusGemCount", &GameManager::_videoBonusGemCount);
    t.Field("_levelCompletedKeyCount", &GameManager::_levelCompletedKeyCount);
    t.Field("_levelFailedKeyCount", &GameManager::_levelFailedKeyCount);
    t.Field("_videoBonusKeyCount", &GameManager::_videoBonusKeyCount);
    t.Field("_totalCoinCount", &GameManager::_totalCoinCount);
    t.Field("_totalGemCount", &GameManager::_totalGemCount);
    t.Field("_totalKeyCount", &GameManager::_totalKeyCount);
    t.Field("_offerType", &GameManager::_offerType);
    t.Field("_X1X2Value", &GameManager::_X1X2Value);
    t.Field("rain", &GameManager::rain);
    t.Field("womanBig", &GameManager::womanBig);
    t.Field("sun", &GameManager::sun);
    t.Field("_collectGoldFX", &GameManager::_collectGoldFX);
    t.Field("_moneyParFX", &GameManager::_moneyParFX);
    t.Field("_buyFX", &GameManager::_buyFX);
    t.Field("_goldCollectedFX", &GameManager::_goldCollectedFX);
    t.Field("_jewelCollectedFX_Red", &GameManager::_jewelCollectedFX_Red);
    t.Field("_jewelCollectedFX_Green", &GameManager::_jewelCollectedFX_Green);
    t.Field("_jewelCollectedFX_Blue", &GameManager::_jewelCollectedFX_Blue);
    t.Field("_jewelFinishFX", &GameManager::_jewelFinishFX);
    t.Field("_jewelDropFX", &GameManager::_jewelDropFX);
    t.Field("_finishConfettiFX", &GameManager::_finishConfettiFX);
    t.Field("_zombieBlowFXs", &GameManager::_zombieBlowFXs);
    t.Field("_waterSplashFX", &GameManager::_waterSplashFX);
    t.Field("_clubGateHitFX", &GameManager::_clubGateHitFX);
    t.Field("_zombieBloodFX", &GameManager::_zombieBloodFX);
    t.Field("jewelColorId", &GameManager::jewelColorId);
    t.Field("optionSelected", &GameManager::optionSelected);
    t.Field("damageBarHitSpeed", &GameManager::damageBarHitSpeed);
    t.Field("zuvoPlayerCanHit", &GameManager::zuvoPlayerCanHit);
    t.Field("opponetCanHit", &GameManager::opponetCanHit);
    t.Field("handId", &GameManager::handId);
    t.Field("fingerId", &GameManager::fingerId);
    t.Field("questionIndex", &GameManager::questionIndex);
    t.Field("winSide", &GameManager::winSide);
    t.Field("randomOpponentSelection", &GameManager::randomOpponentSelection);
    t.Field("ourSelection", &GameManager::ourSelection);
    t.Field("_gameSection", &GameManager::_gameSection);
    t.Field("_taptapCount", &GameManager::_taptapCount);
    t.Field("_taptapCountFinish", &GameManager::_taptapCountFinish);
    t.Field("activeZombies", &GameManager::activeZombies);
    t.Field("floors", &GameManager::floors);
    t.Field("_lastHexPosition", &GameManager::_lastHexPosition);

    // Bound by level content and interface buttons.
    t.Method("StageSetup", &GameManager::StageSetup);
    t.Method("StartMusic", &GameManager::StartMusic);
    t.Method("StartLevel", &GameManager::StartLevel);
    t.Method("FakeInput", &GameManager::FakeInput);
    t.Method("GotoStartCamera", &GameManager::GotoStartCamera);
    t.Method("TurnToNormalCamera", &GameManager::TurnToNormalCamera);
    t.Method("UpdatePlayerStats", &GameManager::UpdatePlayerStats);
    t.Method("WritePerformanceLog", &GameManager::WritePerformanceLog);
    t.Method("UpdateCoinCount", &GameManager::UpdateCoinCount);
    t.Method("UpdateGemCount", &GameManager::UpdateGemCount);
    t.Method("UpdateLevelCompletedCoinCount", &GameManager::UpdateLevelCompletedCoinCount);
    t.Method("ActivateKey", &GameManager::ActivateKey);
    t.Method("StageEndNew", &GameManager::StageEndNew);
    t.Method("StageEndNewAfterTime", &GameManager::StageEndNewAfterTime);
    t.Method("StageEndZoomCameraOut", &GameManager::StageEndZoomCameraOut);
    t.Method("CelebrateFinish", &GameManager::CelebrateFinish);
    t.Method("CheckStageEventing", &GameManager::CheckStageEventing);
    t.Method("OpenSuccessCam", &GameManager::OpenSuccessCam);
    t.Method("OpenFailCam", &GameManager::OpenFailCam);
    t.Method("Open2XCam", &GameManager::Open2XCam);
    t.Method("OpenGameCam", &GameManager::OpenGameCam);
    t.Method("Thunder", &GameManager::Thunder);
    t.Field("damageIndicator", &GameManager::damageIndicator);
    t.Method("ChooseSign", &GameManager::ChooseSign);
    t.Method("SetOpponentSign", &GameManager::SetOpponentSign);
    t.Method("WinLoseAnimationFinishedEvent", &GameManager::WinLoseAnimationFinishedEvent);
    t.Method("OpenDamageIndicator", &GameManager::OpenDamageIndicator);
    t.Method("HideDamageIndicator", &GameManager::HideDamageIndicator);
    t.Method("ActivateGettingHit", &GameManager::ActivateGettingHit);
    t.Method("EndExchange", &GameManager::EndExchange);
    t.Method("SetDamageBarHitSpeed", &GameManager::SetDamageBarHitSpeed);
    // The spelling is part of the binding, so content that calls this must use exactly the same
    // string.
    t.Method("PlayBehaivor", &GameManager::PlayBehaivor);
    t.Method("TryChoosingAgain", &GameManager::TryChoosingAgain);
    t.Method("NextFinger", &GameManager::NextFinger);
    t.Method("OpenFinalCamera", &GameManager::OpenFinalCamera);
    t.Method("OpenFinalCameraOpponentWin", &GameManager::OpenFinalCameraOpponentWin);
    t.Method("OpenHairCutCameraOpponentWin", &GameManager::OpenHairCutCameraOpponentWin);
    t.Method("ActivateScissorsInOurHead", &GameManager::ActivateScissorsInOurHead);
    t.Method("ActivateRockInOurHand", &GameManager::ActivateRockInOurHand);
    t.Method("RPSAnimationPlayed", &GameManager::RPSAnimationPlayed);
    t.Method("OpenHairCutCameraZuvoPlayerWin", &GameManager::OpenHairCutCameraZuvoPlayerWin);
    t.Method("NotePlayerInput", &GameManager::NotePlayerInput);
}

// Creation and start-up ------------------------------------------------------------------------

void GameManager::Created() {
    world().time().SetTargetFrameRate(-1);
    world().time().SetVSyncCount(0);
}

void GameManager::Started() {
    // Templates stay cached between levels (there is no call to release unused assets). The
    // context lives in the keep-alive scene once made; the first level of a run makes it.
    ZuvoPrefab* context = ZuvoPrefab::FindOrCreate(world());
    // May be null, in which case data and config are null too and start-up goes on without saved
    // progress.
    _zuvoPrefab = context;
    GameDatas* data = context ? context->gameData.get() : nullptr;
    GameConfig* config = context ? context->gameConfig.get() : nullptr;

    // Runs before the random-mode test below, which compares the corrected levelInd with the
    // order's size. The other way round, an out-of-range number would be judged before it was
    // pulled back.
    if (data && config) KeepSavedLevelInOrder_(*data, *config);
    // A grown level order switches random mode off again.
    if (data && config && data->levelInd < static_cast<int>(config->levelOrder.size()))
        data->randomizeLevel = false;

    // The interface learns of the new level first, so it resets once, under the fade.
    _gameUIManager = world().FindFirst<UIManager>(true);
    if (_gameUIManager) _gameUIManager->LevelStarted(*this);
    if (context && context->gameUI) context->gameUI->SetActive(true);
    if (context && context->black) context->black->BlackOut();

    if (context && context->qualityManager) context->qualityManager->SetQuality(SceneNames::Level);

    // Looked up before the level asset exists, so these players have to be in the world already.
    // WireStages_ later hands _makeNoise to the PlaySound components of each stage.
    FindSoundPlayers_();
    if (_giveMeTheMusic) _giveMeTheMusic->EndMusic();

    // Has to come before the lookups of the level manager, Sun, Rain and cameras below: objects
    // that the level asset brings do not exist until this call returns.
    ChooseLevel_();

    // Fresh level state; a retry keeps counting failures.
    levelFinished = false;
    world().runRecord().outcome.assign("none");
    world().runRecord().levelEnded = false;
    if (data) data->levelGameOverSeconds = 0;
    questionIndex = 0;
    handId = 0;
    fingerId = 0;
    _gameSection = GameSection::Running;
    _taptapCount = 0;
    if (context && !context->restartLevel) context->levelRestartCount = 0;

    _finishConfettiFX = {};
    // The copies wait switched off in the ring. The first copy that cannot be made ends the loop,
    // so the ring may hold fewer than kConfettiCount objects, or none.
    for (int i = 0; i < kConfettiCount; ++i) {
        engine::GameObject* confetti = world().assets().InstantiateTemplate(kConfettiTemplate);
        if (!confetti) break;
        confetti->SetActive(false);
        _finishConfettiFX.objects.emplace_back(confetti);
    }

    // One record per stage root.
    _levelManager = world().FindFirst<LevelManagerSimple>();
    LevelManagerSimple* level = _levelManager.Get();
    // Sized from levelStages, so an index that is valid in one list is valid in the other;
    // WireStages_ relies on this. Old records are replaced by blank ones.
    if (level) level->stages.assign(level->levelStages.size(), StageZuvo{});

    // A continue resumes at the stage the context kept, once.
    if (level && !test && context) {
        // In test mode the scene's own stageIndex stands. Zeroing currentStage after reading it
        // makes the next ordinary start begin at stage 0.
        level->stageIndex = context->currentStage;
        context->currentStage = 0;
    }

    // A scene-set sun is kept only when no object named "Sun" is found; a found one replaces it,
    // even with null if it carries no light.
    if (engine::GameObject* sunObject = world().Find("Sun")) sun = sunObject->GetComponent<engine::Light>();
    if (!rain) rain = world().Find("Rain");
    // Needs _levelManager, which receives the level's cameras.
    FindCameras_();

    // Must precede the loop that hides the stages, because this is where each record gets its
    // stageObjects. It also needs _makeNoise from FindSoundPlayers_.
    WireStages_();

    if (level && level->hasPlayer) FindPlayer_();
    // A level without the runner brings its own camera; the runner's follow rig would keep the view.
    if (level && !level->hasPlayer && _cameraFollow) _cameraFollow->gameObject().SetActive(false);

    // Only the stage being played shows its objects.
    if (level)
        for (StageZuvo& stage : level->stages)
            if (stage.stageObjects) stage.stageObjects->SetActive(false);

    floors.clear();
    for (engine::GameObject* floor : world().FindAllWithTag("High")) floors.emplace_back(floor);

    // Counters: collected and target coins keep their scene values.
    _totalKeyCount = 0;
    _videoBonusCoinCount = 0;
    _videoBonusGemCount = 0;
    _videoBonusKeyCount = 0;
    _levelCompletedCoinCount = 0;
    _levelCompletedGemCount = 0;
    _levelCompletedKeyCount = 0;
    _levelFailedCoinCount = 0;
    _levelFailedGemCount = 0;
    _levelFailedKeyCount = 0;
    _collectedKeyCount = 0;
    // With 12 coins collected and 5 from targets in the scene's values, the total starts at 17.
    // This has to follow the resets above and come before anything shows or spends the totals.
    _totalCoinCount = _collectedCoinCount + _targetKilledCoinCount;
    _totalGemCount = _collectedGemCount;
    // Runs after _collectedKeyCount is zeroed, so the interface is given 0 keys and not the
    // scene's value.
    ActivateKey();

    if (_gameUIManager) {
        // Comes after ChooseLevel_, so the level number in the context is already the one being
        // played, including a random pick.
        _gameUIManager->SetLevelName();
        _gameUIManager->BlackAnim("OUT");
    }

    // Last, because it reads the records that WireStages_ filled and switches on the current
    // stage's objects, which the loop above has just hidden.
    StageSetup(false);
}

void GameManager::FindCameras_() {
    // Both movers are looked up afresh and overwrite what the scene set, unlike rain and
    // _cameraFollow, which are searched for only when empty. They are found even when there is no
    // level manager.
    cameraFovLerp = world().FindFirst<CameraFOVLerp>(true);
    cameraSmoothFollowZuvo = world().FindFirst<CameraSmoothFollowZuvo>(true);
    LevelManagerSimple* level = _levelManager.Get();
    if (!level) return;
    if (const LevelCameras* cameras = world().FindFirst<LevelCameras>(true)) level->UseCameras(*cameras);
}

void GameManager::FindSoundPlayers_() {
    _makeNoise = world().FindFirst<MakeNoiseZuvo>();
    _slideNoise = world().FindFirst<SlideNoise>();
    _giveMeTheMusic = world().FindFirst<GiveMeTheMusic>();
    _PlayerVoice = world().FindFirst<PlayerVoice>();
    _camSlowMotionDelay = world().FindFirst<CamSlowMotionDelay>();
}

// A saved level past the order (an update shortened it) would play no course at all: it is
// treated as completion past the last level is, the last ordered level in random mode.
void GameManager::KeepSavedLevelInOrder_(GameDatas& data, const GameConfig& config) {
    // With 30 ordered levels and a saved 35, levelInd becomes 30 and random mode goes on;
    // Started's later test, 30 < 30, fails, so the mode stays on. If the order later grows to 40,
    // then 30 < 40 switches it off and play resumes in order at level 30.
    const int n = static_cast<int>(config.levelOrder.size());
    // With no order there is no last level to fall back on, so the saved number is left as it is.
    if (n == 0) return;
    if (data.levelInd > n) {
        data.levelInd = n;
        data.randomizeLevel = true;
    }
    // Level numbers count from 1, so a zero or negative number would index before the start of the
    // order.
    if (data.levelInd < 1) data.levelInd = 1;
}

// Works out the number to play, records it, then maps it through the configured order to an asset
// and instantiates that. The saved levelInd is only read here: a random pick goes to
// currentLevelInd and lastPlayedLevelInd and leaves the player's progress alone.
void GameManager::ChooseLevel_() {
    ZuvoPrefab* context = _zuvoPrefab.Get();
    if (!context || !context->gameData) return;
    GameDatas& data = *context->gameData;
    // Gives the reference below something to bind to when there is no configuration. It is
    // declared first so that it outlives that reference.
    const std::vector<int> noOrder;
    const std::vector<int>& order = context->gameConfig ? context->gameConfig->levelOrder : noOrder;

    context->currentLevelInd = data.levelInd;
    if (data.randomizeLevel && !order.empty()) {
        // Both bounds are playable levels, whatever the configured lower bound says.
        const int high = static_cast<int>(order.size());
        // With 20 levels, a configured start of 0 becomes 1 and a start of 25 becomes 20. The
        // emptiness test above guarantees high is at least 1, which std::clamp needs because its
        // lower limit may not exceed its upper one.
        const int low = std::clamp(context->gameConfig->minRandomLevelStart, 1, high);
        context->currentLevelInd = world().random().Range(low, high + 1);
    }
    const int levelNumber = context->currentLevelInd;
    world().runRecord().level = std::to_string(levelNumber);
    // The run record already has its level number by now, but lastPlayedLevelInd is left untouched
    // in test mode.
    if (test) return;

    data.lastPlayedLevelInd = levelNumber;
    // Turns the 1-based level number into a 0-based position in the order. The entry there names
    // the asset: for level 3, element is 2, and if order[2] is 7 the path is "Levels/Lv7".
    const int element = levelNumber - 1;
    if (order.empty()) world().ReportContentFailure("the level order of the game's configuration is empty");
    // Without an order, or with a number outside it, no asset is instantiated; this check is what
    // keeps the index below valid.
    if (element >= 0 && element < static_cast<int>(order.size())) {
        const std::string path = kLevelAssetPrefix + std::to_string(order[static_cast<size_t>(element)]);
        // Written before the template is tried, so a run whose level cannot be built still names
        // the asset it wanted.
        world().runRecord().levelAsset = path;
        std::string error;
        // The template is asked for first because this call supplies the error text for the
        // report; a copy is made only once it has succeeded.
        if (!world().assets().Template(path, &error))
            world().ReportContentFailure("level " + std::to_string(levelNumber) + " (" + path + ") could not be built: " + error);
        else
            world().assets().InstantiateTemplate(path);
    }
    world().services().publisher().LevelStarted(std::to_string(levelNumber));
}

void GameManager::WireStages_() {
    LevelManagerSimple* level = _levelManager.Get();
    if (!level) return;
    // Null without a context or controller, and handed on to SetupV as it is.
    VibrationController* haptics = _zuvoPrefab ? _zuvoPrefab->vibrationController.Get() : nullptr;
    // Walks levelStages and stages by the same index, so Started must have sized stages first.
    for (size_t i = 0; i < level->levelStages.size(); ++i) {
        engine::GameObject* root = level->levelStages[i].Get();
        // The record of a missing root stays blank but keeps its place, so the indices of later
        // stages do not shift.
        if (!root) continue;
        for (PlaySound* sound : root->GetComponentsInChildren<PlaySound>(true))
            sound->SetupP(_makeNoise.Get());
        for (Vibrate* vibrate : root->GetComponentsInChildren<Vibrate>(true)) vibrate->SetupV(haptics);
        for (CutSceneScript* cut : root->GetComponentsInChildren<CutSceneScript>(true)) cut->SetupCS(this);
        for (ShakeCamera* shake : root->GetComponentsInChildren<ShakeCamera>(true)) shake->SetupSC();
        // Includes the stage root's own script.
        for (EventingScript* script : root->GetComponentsInChildren<EventingScript>(true)) script->SetupE(this);
        StageZuvo& stage = level->stages[i];
        // Taken from the root alone. Scripts deeper in the stage were given this manager above,
        // but they do not become the stage's own script, and the field is null when the root has
        // none.
        stage.eventingScript = root->GetComponent<EventingScript>();
        // Without this component the record keeps its blank defaults: there are no stage objects
        // to show or hide, and StartMusic passes on the default music type.
        if (const StageSetupSimple* setup = root->GetComponent<StageSetupSimple>()) {
            stage.musicType = setup->musicType;
            stage.stageObjects = setup->stageObjects;
        }
        GatherStageZombies_(stage, *root);
    }
}

// Uses a runner already in the world and builds one from kPlayerTemplate only when there is none.
// Everything that depends on the runner is connected afterwards, so both sources go through the
// same set-up.
void GameManager::FindPlayer_() {
    ZuvoPlayerController* player = world().FindFirst<ZuvoPlayerController>(true);
    if (!player) {
        world().services().log().Log("Yok");
        std::string error;
        // Asks for the template first so that a failure can be reported with its reason; player
        // then stays null and the method ends below without touching the cameras.
        if (!world().assets().Template(kPlayerTemplate, &error))
            world().ReportContentFailure(std::string("the runner (") + kPlayerTemplate + ") could not be built: " + error);
        else if (engine::GameObject* made = world().assets().InstantiateTemplate(kPlayerTemplate))
            player = made->GetComponentInChildren<ZuvoPlayerController>(true);
    }
    // Stored before the null test, so a failed search also clears any earlier reference.
    _zuvoPlayerController = player;
    if (!player) return;
    if (_PlayerVoice) _PlayerVoice->_player = player;
    player->Setup();

    if (LevelCameras* cameras = world().FindFirst<LevelCameras>(true))
        cameras->AimAt(player->gameObject(), player->x1X2Spear.Get());

    // The follow camera takes the runner now, so it follows from the first frame.
    if (!_cameraFollow) _cameraFollow = world().FindFirst<CameraFollow>();
    // The scene's own _cameraFollow wins over the one searched for. The default camera values go
    // in before Setup hands the rig its runner.
    if (CameraFollow* follow = _cameraFollow.Get()) {
        follow->SetCamControlValues(follow->_defaultCamSetup);
        follow->Setup(player);
    }
}

// Stage set-up -----------------------------------------------------------------------------------

void GameManager::StageSetup(bool /*loadStage*/) {
    // Cleared before any early return, so a call that only completes the level resets it as well.
    _thereIsNoise = false;
    LevelManagerSimple* level = _levelManager.Get();
    if (!level) return;
    // With three stages, indices 0 to 2 are played and 3 completes the level. A level without
    // stages meets this test at once, since 0 >= 0, and completes on the first call.
    if (level->stageIndex >= static_cast<int>(level->stages.size())) {
        CompleteLevel_();
        return;
    }
    // May be null, hence the tests below; hiding the previous stage and refreshing the timer do
    // not depend on it.
    StageZuvo* current = level->CurrentStage();
    // Index 0 has nothing before it, so a fresh start hides nothing and plays no change sound. A
    // continue at stage 2 does play it, and hiding stage 1 again changes nothing, as Started hid
    // it already.
    if (level->stageIndex > 0) {
        StageZuvo& previous = level->stages[static_cast<size_t>(level->stageIndex - 1)];
        if (previous.stageObjects) previous.stageObjects->SetActive(false);
        if (_makeNoise) _makeNoise->PlaySFX(kStageChangeSound);
    }
    // The stage's zombies are prepared while its objects are still switched off, before the next
    // line shows them.
    if (current) SetupStageZombies_(*current);
    if (current && current->stageObjects) current->stageObjects->SetActive(true);
    if (_gameUIManager) _gameUIManager->UpdateCountDownTimer();
}

// Per frame ----------------------------------------------------------------------------------------

void GameManager::Frame() {
    // The fog shows the level's offset, as the level's fog follower slides it.
    engine::RenderSettingsOf(world()).fogOffset = _levelManager ? _levelManager->fogOffset : 0.0f;
    // Placed after the fog update, so the fog keeps following the level's offset once the level is
    // over while the clocks below stop.
    if (levelFinished) return;
    const float dt = time().DeltaTime();
    if (_zuvoPrefab && _zuvoPrefab->gameData) {
        // Started zeroes this clock for every attempt but leaves levelCompletedSeconds alone, so
        // that one carries on from the value it had. Both keep running while the countdown below
        // is held.
        _zuvoPrefab->gameData->levelGameOverSeconds += dt;
        _zuvoPrefab->gameData->levelCompletedSeconds += dt;
    }
    LevelManagerSimple* level = _levelManager.Get();
    // The countdown holds when the stages have run out or once a choice has been made. The index
    // test matters because stageIndex can equal the number of stages after the last one.
    if (!level || level->stageIndex >= static_cast<int>(level->stages.size()) || optionSelected) return;
    // Counting stops at 1 or below, not at zero. From 1.25 with a frame of 0.5 s, the value drops
    // to 0.75 and is shown; the next frame fails the test and hides the timer. Hiding is then
    // repeated each frame, so it has to tolerate repeated calls.
    if (level->countDownTimerDecrease > 1) {
        level->countDownTimerDecrease -= dt;
        if (_gameUIManager) _gameUIManager->UpdateCountDownTimer();
    } else if (_gameUIManager) {
        _gameUIManager->HideCountDownTimer();
    }
}

void GameManager::Destroyed() {
    // The render settings belong to the world and not to this component, so the last offset
    // written by Frame would otherwise remain in them.
    engine::RenderSettingsOf(world()).fogOffset = 0;
}

// Music, input and call points -------------------------------------------------------------------

void GameManager::StartMusic() {
    if (musicStart) return;
    if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) {
        music->musicEnd = false;
        // With no level manager or no current stage, music type 0 is played.
        const StageZuvo* stage = _levelManager ? _levelManager->CurrentStage() : nullptr;
        music->PlayMusic(stage ? stage->musicType : 0);
    }
    // Set even when no music player was found, so later calls return at once and do not try again.
    musicStart = true;
}

void GameManager::FakeInput() {
    StartRoutine(FakeInputIE());
}

// Suspends for kFakeInputDelay (1.4 s) and then sets the flag. Each FakeInput call starts its own
// routine, and overlapping ones do no harm because they all write the same value.
engine::Routine GameManager::FakeInputIE() {
    co_await engine::Wait(kFakeInputDelay);
    _playerInput = true;
}

void GameManager::ChangeCameraFOV(float, float, float) {}

void GameManager::WritePerformanceLog(std::string) {}

}  // namespace game
