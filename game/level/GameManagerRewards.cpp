// Reward counters, the end of the stage, camera switches, pooled effects and the thunder.

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/routine/Routine.h"
#include "engine/services/Haptics.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/VibrationController.h"
#include "game/level/FinishCelebration.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/scripting/EventingScript.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/player/PlayerMovement.h"
#include "game/stackbattle/BaseStackControl.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieTally.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float kSuccessZoomDelay = 1.5f;
const engine::Vec3 kFinishConfettiPosition{0, 0, -20};
constexpr float kCelebrationReach = 25;  // metres from the winner the confetti may be moved to be seen
// Confetti nearer the lens than this fills the screen with a few huge flakes: a close finish view
// (the duel's) sees it just beyond the runner instead.
constexpr float kConfettiClearance = 6;

constexpr float kFlashIntensity = 100;
constexpr float kSunIntensity = 1.5f;  // without a sun to ask
constexpr int kMaxFlashes = 3;
constexpr float kFlashMin = 0.05f, kFlashMax = 0.3f;
constexpr float kRollMin = 0.2f, kRollMax = 0.7f;
constexpr float kThunderPauseMin = 15, kThunderPauseMax = 22;
constexpr float kThunderHapticIntensity = 0.5f, kThunderHapticSharpness = 0.05f;
constexpr float kReturnStartDelay = 2.2f;

}  // namespace

// Counters -------------------------------------------------------------------------------------

void GameManager::UpdateCoinCount() {
    // Summed afresh from its parts instead of being added to, so repeated calls cannot count a
    // reward twice: 10 for targets, 25 collected and 50 for completion give 85 each time. Code
    // that changes a part must call this afterwards.
    _totalCoinCount = _targetKilledCoinCount + _collectedCoinCount + _levelCompletedCoinCount +
                      _videoBonusCoinCount + _levelFailedCoinCount;
}

void GameManager::UpdateGemCount() {
    _totalGemCount =
        _collectedGemCount + _levelCompletedGemCount + _videoBonusGemCount + _levelFailedGemCount;
}

void GameManager::UpdateLevelCompletedCoinCount() {
    const ZuvoPrefab* context = _zuvoPrefab.Get();
    if (context && context->gameConfig && context->gameConfig->dynamicConfig) {
        const CompletionReward reward = CompletionRewardFor(*context->gameConfig->dynamicConfig, PlayedSoFar());
        _levelCompletedCoinCount = reward.coins;
        _levelCompletedGemCount = reward.gems;
    }
    UpdateCoinCount();
    UpdateGemCount();
}

LevelPlay GameManager::PlayedSoFar() const {
    const std::vector<BaseStackControl*> columns = world().FindAll<BaseStackControl>(true);
    if (!columns.empty()) {
        int kept = 0;
        for (const BaseStackControl* column : columns) kept += column->SoldierCount();
        return {LevelPlay::Kind::Battle, kept};
    }
    const ZombieTally* tally = GetComponent<ZombieTally>();
    if (tally || world().FindFirst<ZombieController>(true)) {
        const int killed = tally ? tally->killedByBlow + tally->killedByPainter + tally->killedByVacuum +
                                       tally->killedByHits
                                 : 0;
        return {LevelPlay::Kind::Zombies, killed};
    }
    return {};
}

void GameManager::ActivateKey() {
    // Unlike coins and gems, the key total takes in the collected keys alone.
    _totalKeyCount = _collectedKeyCount;
    if (_gameUIManager) _gameUIManager->ActivateKey(_totalKeyCount);
}

void GameManager::NoteEndCause(std::string cause) {
    if (!endCause.empty()) return;
    endCause = std::move(cause);
    endAt = PlayerProgress_();
}

double GameManager::PlayerProgress_() {
    if (ZuvoPlayerController* runner = _zuvoPlayerController.Get()) {
        engine::SplineFollower* follower = runner->splineFollower.Get();
        engine::SplinePath* course = follower ? follower->spline.Get() : nullptr;
        if (!course) course = world().FindFirst<engine::SplinePath>();
        if (follower && course) return follower->percent * course->Length();
    }
    if (ObjectManager* battle = ObjectManager::Instance())
        if (engine::GameObject* squad = battle->PlayerParent()) return squad->transform().Position().z;
    return -1;
}

void GameManager::AddCollectedCoins(int count) {
    _collectedCoinCount += count;
    UpdateCoinCount();
}

void GameManager::AddCollectedGem() {
    ++_collectedGemCount;
    UpdateGemCount();
}

void GameManager::AddCollectedKey() {
    // At the cap the count stays put but the interface is still refreshed: 2 becomes 3, and a
    // further key leaves 3.
    if (_collectedKeyCount < kMaxKeys) ++_collectedKeyCount;
    ActivateKey();
}

void GameManager::WriteRunStats(nlohmann::json& run) const {
    run["_collectedCoinCount"] = _collectedCoinCount;
    run["_collectedGemCount"] = _collectedGemCount;
    run["_collectedKeyCount"] = _collectedKeyCount;
    if (endAt >= 0) run["endAt"] = std::round(endAt * 10) / 10;
    run["_levelCompletedCoinCount"] = _levelCompletedCoinCount;
    run["_levelCompletedGemCount"] = _levelCompletedGemCount;
}

// Stage end ----------------------------------------------------------------------------------

void GameManager::StageEndNew() {
    // The stage's script runs first, before the completion rewards are set and the interface is
    // told.
    CheckStageEventing();
    CompleteLevel_();
}

void GameManager::CompleteLevel_() {
    // Whatever ended the level before its finish was noted first and stands.
    NoteEndCause("finished");
    UpdateLevelCompletedCoinCount();
    const bool celebrate = !_gameUIManager || !_gameUIManager->LevelEndReported();
    if (_gameUIManager) _gameUIManager->LevelCompleted();
    if (celebrate) CelebrateFinish();
    if (_zuvoPrefab && _zuvoPrefab->vibrationController)
        _zuvoPrefab->vibrationController->Vibrate(engine::HapticPreset::MediumImpact);
}

void GameManager::StageEndNewAfterTime() {
    StartRoutine(StageEndNewAfterTimeIE());
}

engine::Routine GameManager::StageEndNewAfterTimeIE() {
    co_await engine::Wait(kStageEndDelay);
    StageEndNew();
}

void GameManager::StageEndZoomCameraOut() {
    StartRoutine(StageEndZoomCameraOutIE());
}

engine::Routine GameManager::StageEndZoomCameraOutIE() {
    OpenSuccessCam();
    co_await engine::Wait(kSuccessZoomDelay);
    // Courses finish wherever they end: the confetti goes where the runner celebrates, which the
    // success camera frames; a level without a runner keeps the fixed point.
    const ZuvoPlayerController* runner = _zuvoPlayerController.Get();
    PlayFinishConfettiFX(runner ? runner->transform().Position() : kFinishConfettiPosition);
}

// Every won level ends in confetti around whoever won it, where the camera already looks: the
// camera is left alone, so the winner stays in view.
void GameManager::CelebrateFinish() {
    PlayFinishConfettiFX(CelebrationSpot_());
    for (FinishCelebration* gate : world().FindAll<FinishCelebration>()) gate->Celebrate();
}

engine::Vec3 GameManager::CelebrationSpot_() const {
    if (const ZuvoPlayerController* runner = _zuvoPlayerController.Get()) {
        const engine::Vec3 spot = runner->transform().Position();
        const engine::Camera* camera = engine::Camera::Main(world());
        if (!camera) return spot;
        const engine::Vec3 lens = camera->transform().Position();
        engine::Vec3 away = spot - lens;
        away.y = 0;
        const float flat = glm::length(away);
        if (flat >= kConfettiClearance || flat < 1e-3f) return spot;
        return spot + away * ((kConfettiClearance - flat) / flat);
    }
    // A battle's camera frames the squad with what it fought ahead of it: the confetti goes where
    // the camera looks, on the ground the winner stands on, not under the squad at the screen's edge.
    const engine::Transform* winner = nullptr;
    if (const KingController* king = world().FindFirst<KingController>()) winner = &king->transform();
    else if (const PlayerMovement* squad = world().FindFirst<PlayerMovement>()) winner = &squad->transform();
    if (!winner) return kFinishConfettiPosition;
    const engine::Vec3 stand = winner->Position();
    if (const engine::Camera* camera = engine::Camera::Main(world())) {
        const engine::Ray view = camera->ViewportPointToRay({0.5f, 0.45f});
        if (view.direction.y < -0.05f) {
            const engine::Vec3 ground = view.GetPoint((stand.y - view.origin.y) / view.direction.y);
            if (glm::distance(ground, stand) < kCelebrationReach) return ground;
        }
    }
    return stand;
}

// A stage's own script runs once, even if the stage is ended twice.
void GameManager::CheckStageEventing() {
    LevelManagerSimple* level = _levelManager.Get();
    StageZuvo* stage = level ? level->CurrentStage() : nullptr;
    if (!stage || stage->eventingFired) return;
    // A stage without a script returns before the flag is set, so a script assigned later could
    // still run.
    EventingScript* script = stage->eventingScript.Get();
    if (!script) return;
    // Set before the script runs, so an event that ends the stage again cannot start the script a
    // second time.
    stage->eventingFired = true;
    script->ExecuteEvents();
}

// Camera switches ----------------------------------------------------------------------------

void GameManager::SwitchCamera_(engine::VirtualCamera* outgoing, engine::VirtualCamera* incoming) {
    LevelManagerSimple* level = _levelManager.Get();
    if (!level) return;
    // The blend is put in place before either camera changes, so the brain already has it when the
    // switch happens.
    if (engine::CameraBrain* brain = level->myBrain.Get()) brain->defaultBlend = level->someCustomBlend;
    // Either camera may be missing; the other is still switched.
    if (outgoing) outgoing->gameObject().SetActive(false);
    if (incoming) incoming->gameObject().SetActive(true);
}

void GameManager::OpenSuccessCam() {
    if (_levelManager) SwitchCamera_(_levelManager->gameCam.Get(), _levelManager->onSuccessCam.Get());
}

void GameManager::CutToSuccessCam() {
    OpenSuccessCam();
    LevelManagerSimple* level = _levelManager.Get();
    if (engine::CameraBrain* brain = level ? level->myBrain.Get() : nullptr)
        brain->defaultBlend.style = engine::CameraBlendStyle::Cut;
}

void GameManager::OpenFailCam() {
    if (_levelManager) SwitchCamera_(_levelManager->gameCam.Get(), _levelManager->onFailCam.Get());
}

void GameManager::Open2XCam() {
    if (_levelManager) SwitchCamera_(_levelManager->gameCam.Get(), _levelManager->gameCam2X.Get());
}

void GameManager::OpenGameCam() {
    // Undoes Open2XCam only; the success and fail cameras are left as they are.
    if (_levelManager) SwitchCamera_(_levelManager->gameCam2X.Get(), _levelManager->gameCam.Get());
}

// Effect rings -------------------------------------------------------------------------------

void GameManager::MoneyParPuff(engine::Vec3 position) {
    _moneyParFX.Play(position);
}
void GameManager::BuyFX(engine::Vec3 position) {
    _buyFX.Play(position);
}
void GameManager::GoldCollectedFX(engine::Vec3 position) {
    _goldCollectedFX.Play(position);
}

void GameManager::JewelCollectedFX(engine::Vec3 position) {
    // The id is read at each call, so a change affects the next effect. An id outside 0 to 2 plays
    // nothing.
    switch (jewelColorId) {
        case 0:
            _jewelCollectedFX_Red.Play(position);
            break;
        case 1:
            _jewelCollectedFX_Green.Play(position);
            break;
        case 2:
            _jewelCollectedFX_Blue.Play(position);
            break;
        default:
            break;
    }
}

void GameManager::JewelFinishFX(engine::Vec3 position) {
    _jewelFinishFX.Play(position);
}
void GameManager::JewelDropFX(engine::Vec3 position) {
    _jewelDropFX.Play(position);
}
void GameManager::PlayFinishConfettiFX(engine::Vec3 position) {
    _finishConfettiFX.Play(position);
}

// Thunder ------------------------------------------------------------------------------------

void GameManager::Thunder() {
    // Meant to be called once per level: the routine has no end of its own, and each call starts
    // another one beside it.
    StartRoutine(ThunderIE());
}

engine::Routine GameManager::ThunderIE() {
    engine::Random& random = world().random();
    for (;;) {
        // A fresh flash count is drawn after every flash, so the sun flashes one to three times.
        int flashes = 0;
        // Between flashes the sun goes back to its own brightness: a fixed value would leave a
        // level lit more brightly (or darkly) than it was made after the first strike.
        const float daylight = sun ? sun->intensity : kSunIntensity;
        while (flashes < random.Range(1, kMaxFlashes + 1)) {
            if (sun) sun->intensity = kFlashIntensity;
            co_await engine::Wait(random.Range(kFlashMin, kFlashMax));
            if (sun) sun->intensity = daylight;
            co_await engine::Wait(random.Range(kFlashMin, kFlashMax));
            ++flashes;
        }
        co_await engine::Wait(random.Range(kRollMin, kRollMax));
        if (_makeNoise) _makeNoise->PlaySFX(kThunderSound);
        if (_zuvoPrefab && _zuvoPrefab->vibrationController)
            _zuvoPrefab->vibrationController->Vibrate(kThunderHapticIntensity, kThunderHapticSharpness);
        co_await engine::Wait(random.Range(kThunderPauseMin, kThunderPauseMax));
    }
}

engine::Routine GameManager::ReturnStartPositionIE() {
    co_await engine::Wait(kReturnStartDelay);
}

}  // namespace game
