// The runner's endings and set-backs: smashed, fallen, in the water, knocked over, through the
// finish; the body handed to the ragdoll, the phone shaken, the camera switched, and a failure
// reported to the level-end screens (which keep only the first report).

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The delays add up along a routine: WaterFallIE waits 0.05 + 1 = 1.05 s before it reports,
// PlayerFallIE 0.05 + 0.1 = 0.15 s. Changing kHapticDelay therefore moves the reports, and the
// moment a falling body is let go, as well as the buzz.
constexpr float kHapticDelay = 0.05f;
constexpr float kFallHapticIntensity = 0.75f, kFallHapticSharpness = 0.2f;
constexpr float kUnpinReportDelay = 1;
constexpr float kFallReportDelay = 0.1f;
constexpr float kFinalFallDivider = 2;
constexpr float kGetWellDelay = 3.5f;
constexpr float kDramaSeconds = 1;
constexpr int kCarryingLayer = 6;

// Null when the manager, its prefab or the controller is missing, so callers need a single test
// before they vibrate.
VibrationController* Haptics(GameManager* gm) {
    return gm && gm->_zuvoPrefab ? gm->_zuvoPrefab->vibrationController.Get() : nullptr;
}

}  // namespace

// Shared steps ------------------------------------------------------------------------------

// The cause is noted by the outcome that started the failure; the first one noted stands.
void ZuvoPlayerController::Fail_(const char* cause) {
    // A null cause reports without naming one: WaterFallIE and PlayerDeath pass null because the
    // outcomes here note theirs beforehand. The UI comes from the manager or, failing that, from a
    // search of the world, so the failure can show even without a manager.
    GameManager* gm = Manager_();
    if (gm && cause) gm->NoteEndCause(cause);
    UIManager* ui = gm ? gm->_gameUIManager.Get() : nullptr;
    if (!ui) ui = world().FindFirst<UIManager>();
    if (ui) ui->GameOver(1);
}

// A body gone limp or lying in the water does not slide on along the course.
void ZuvoPlayerController::StopRunning_() {
    // Switches off the follower alone; stopCharacter is a separate flag, which PlayerDeath,
    // KnockDown and PlayerEndedSuccess set.
    if (engine::SplineFollower* follower = splineFollower.Get()) follower->follow = false;
}

void ZuvoPlayerController::SlowDown_() {
    GameManager* gm = Manager_();
    CamSlowMotionDelay* slow = gm ? gm->_camSlowMotionDelay.Get() : nullptr;
    if (!slow) slow = world().FindFirst<CamSlowMotionDelay>();
    if (slow) slow->StartSlowMotionDelay(kDramaSeconds);
}

// Has no guard of its own: each call kills the puppet and starts another WaterFallIE. Callers set
// gameEnded or touchedWater first, so a repeat of the same event stops there. The failure report
// is left to the routine.
void ZuvoPlayerController::Unpin_() {
    world().services().log().Log("Unpin");
    if (engine::Puppet* puppet = ragdollPuppet.Get()) puppet->Kill();
    if (engine::PuppetBehaviour* behaviour = puppetBehaviour.Get())
        behaviour->state = engine::PuppetBehaviourState::Unpinned;
    StopRunning_();
    StartRoutine(WaterFallIE());
}

// Runs after every Unpin_, for a smash or a knock-over as well as for water. The manager is
// fetched anew after each wait rather than held across it.
engine::Routine ZuvoPlayerController::WaterFallIE() {
    co_await engine::Wait(kHapticDelay);
    if (VibrationController* haptics = Haptics(Manager_()))
        haptics->Vibrate(kFallHapticIntensity, kFallHapticSharpness);
    co_await engine::Wait(kUnpinReportDelay);
    Fail_(nullptr);
    if (GameManager* gm = Manager_(); gm && gm->_PlayerVoice) gm->_PlayerVoice->StopTalking();
}

// Reports at once, without WaterFallIE's wait. With stopPlayer set, the manager's runner is halted
// if there is one, and this one otherwise. PlayerFallIE passes false: it leaves stopCharacter as
// it is and sets moveForwardSpeedDivider instead.
void ZuvoPlayerController::PlayerDeath(bool stopPlayer) {
    CancelInvoke();
    GameManager* gm = Manager_();
    if (stopPlayer) {
        ZuvoPlayerController* runner =
            gm && gm->_zuvoPlayerController ? gm->_zuvoPlayerController.Get() : this;
        runner->stopCharacter = true;
    }
    Fail_(nullptr);
    if (gm && gm->_PlayerVoice) gm->_PlayerVoice->StopTalking();
}

// Smashed -------------------------------------------------------------------------------------

void ZuvoPlayerController::PlayerSmash() {
    // A second smash still buzzes, sets the animator and calls PlayerDeath, but gameEnded keeps
    // the camera switch and Unpin_ to the first. gameEnded belongs to the manager's runner, while
    // unpinned is set on this object.
    GameManager* gm = Manager_();
    if (VibrationController* haptics = Haptics(gm)) haptics->Vibrate(engine::HapticPreset::Warning);
    ZuvoPlayerController* runner = gm && gm->_zuvoPlayerController ? gm->_zuvoPlayerController.Get() : this;
    if (!runner->gameEnded) {
        runner->gameEnded = true;
        unpinned = true;
        if (gm) gm->NoteEndCause("smashed");
        OpenFailCam();
        Unpin_();
    }
    if (engine::Animator* anim = CharacterAnimator()) {
        // The pick chooses the animation: 0 or 1 gives Death with DeathInd 9, 2 gives DefeatedHair
        // with DefeatedInd 9, and another value leaves the animator untouched. Without a manager
        // it is 0, so Death plays. The index goes in before the bool, ready for the state change.
        const int pick = gm ? gm->randomOpponentSelection : 0;
        if (pick == 0 || pick == 1) {
            anim->SetFloat("DeathInd", 9);
            anim->SetBool("Death", true);
        } else if (pick == 2) {
            anim->SetFloat("DefeatedInd", 9);
            anim->SetBool("DefeatedHair", true);
        }
    }
    if (gm && gm->_PlayerVoice) gm->_PlayerVoice->StopTalking();
    if (gm && gm->_slideNoise) gm->_slideNoise->StopAllSounds();
    PlayerDeath(true);
}

// Knocked over and in the water ---------------------------------------------------------------

void ZuvoPlayerController::OnUnpinned() {
    GameManager* gm = Manager_();
    ZuvoPlayerController* runner = gm && gm->_zuvoPlayerController ? gm->_zuvoPlayerController.Get() : this;
    // A smash that has already ended the run stops here, so the camera and the ragdoll are not
    // handled twice. The flag is set before Unpin_, so a call arriving while the puppet is being
    // killed returns too.
    if (runner->gameEnded) return;
    runner->gameEnded = true;
    unpinned = true;
    if (gm) gm->NoteEndCause("unpinned");
    OpenFailCam();
    Unpin_();
}

// Guarded by touchedWater, not by gameEnded, which it does not set. The follow rig watches the
// fall and the fail camera is not opened. The cause is noted now because the report comes later
// without one.
void ZuvoPlayerController::WaterTouched() {
    if (touchedWater) return;
    touchedWater = true;
    if (GameManager* gm = Manager_()) gm->NoteEndCause("water");
    CameraWatchesFall_();
    Unpin_();
}

// A set-back, not a failure: nothing is reported, and GetWell puts the runner back on its feet
// after 3.5 s. A further knock within that time is ignored, so it neither lengthens the stay nor
// starts a second GetWell.
void ZuvoPlayerController::KnockDown() {
    if (knockedDown_ || gameEnded || falling_ || touchedWater) return;
    knockedDown_ = true;
    // stopCharacter and the follower are separate switches; GetWell has to turn both back for the
    // run to go on.
    stopCharacter = true;
    if (engine::SplineFollower* follower = splineFollower.Get()) follower->follow = false;
    if (engine::Animator* anim = CharacterAnimator()) {
        anim->SetFloat("FallInd", 0.5f);
        anim->SetBool("Fall", true);
    }
    if (VibrationController* haptics = Haptics(Manager_()))
        haptics->Vibrate(kFallHapticIntensity, kFallHapticSharpness);
    StartRoutine(GetWell());
}

engine::Routine ZuvoPlayerController::GetWell() {
    co_await engine::Wait(kGetWellDelay);
    engine::Animator* anim = CharacterAnimator();
    // Cleared before the checks, so the flag does not outlive the wait even if the run has ended.
    // Knocked down at 0 s and in the water at 2 s, the runner reaches this at 3.5 s: the flag
    // drops and the routine leaves with Fall still set and the follower still off. With no knock
    // pending, only the Run trigger below is fired.
    if (knockedDown_) {
        knockedDown_ = false;
        // Up again only into a run that is still on: a failure or the finish meanwhile stands.
        GameManager* gm = Manager_();
        if (gameEnded || falling_ || touchedWater || (gm && gm->levelFinished)) co_return;
        if (anim) anim->SetBool("Fall", false);
        stopCharacter = false;
        if (engine::SplineFollower* follower = splineFollower.Get()) follower->follow = true;
    }
    if (anim) anim->SetTrigger("Run");
}

// Falls ---------------------------------------------------------------------------------------

// A gap is laid in pieces; the runner falls once, however many of them it touches.
void ZuvoPlayerController::PlayerFall(float moveForwardSpeedDividerLocal) {
    if (falling_) return;
    // falling_ also blocks KnockDown and keeps a waiting GetWell from standing the runner up in
    // mid-fall.
    falling_ = true;
    if (GameManager* gm = Manager_()) gm->NoteEndCause("fell");
    StartRoutine(PlayerFallIE(moveForwardSpeedDividerLocal));
}

// With a divider of 10, the body is let go and the Fall animation set after 0.05 s; after a
// further wait of 0.1 s moveForwardSpeedDivider becomes 10 and PlayerDeath reports.
engine::Routine ZuvoPlayerController::PlayerFallIE(float divider) {
    co_await engine::Wait(kHapticDelay);
    if (VibrationController* haptics = Haptics(Manager_()))
        haptics->Vibrate(kFallHapticIntensity, kFallHapticSharpness);
    // Both switches are needed: gravity does not move a body that is still kinematic.
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->useGravity = true;
        body->isKinematic = false;
    }
    CameraWatchesFall_();
    StopRunning_();
    world().services().log().Log("Geldiiii");
    if (GameManager* gm = Manager_(); gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(kFallSound);
    if (engine::Animator* anim = CharacterAnimator()) {
        anim->SetFloat("FallInd", 0.5f);
        anim->SetBool("Fall", true);
        anim->SetBool("Dancing", false);
    }
    SlowDown_();
    co_await engine::Wait(kFallReportDelay);
    moveForwardSpeedDivider = divider;
    PlayerDeath(false);
}

// Unlike PlayerFall, it neither reads nor sets falling_ and notes no cause, since this fall is not
// reported as a failure.
void ZuvoPlayerController::PlayerFallFinal() {
    StartRoutine(PlayerFallFinalIE());
}

// The sequence of PlayerFallIE with FallInd 1 instead of 0.5 and a fixed divider of 2, but without
// the buzz, the camera change and PlayerDeath.
engine::Routine ZuvoPlayerController::PlayerFallFinalIE() {
    co_await engine::Wait(kHapticDelay);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->useGravity = true;
        body->isKinematic = false;
    }
    // A falling body carried on along the course would be pushed through what it lands on.
    StopRunning_();
    world().services().log().Log("Geldiiii222");
    if (GameManager* gm = Manager_(); gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(kFallSound);
    if (engine::Animator* anim = CharacterAnimator()) {
        anim->SetFloat("FallInd", 1);
        anim->SetBool("Fall", true);
        anim->SetBool("Dancing", false);
    }
    SlowDown_();
    co_await engine::Wait(kFallReportDelay);
    moveForwardSpeedDivider = kFinalFallDivider;
}

// A jump asked for in the air is dropped, not kept until landing.
void ZuvoPlayerController::PlayerJump() {
    if (groundedPlayer) AddJumpVelocity();
}

// Success -------------------------------------------------------------------------------------

void ZuvoPlayerController::PlayerEndedSuccess() {
    CancelInvoke();
    stopCharacter = true;
    GameManager* gm = Manager_();
    if (gm) gm->NoteEndCause("finished");
    if (gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(kFallSound);
    world().services().log().Log("_ANIMATOR.SetBoolFall, false);");
    if (engine::Animator* anim = CharacterAnimator()) {
        // Fall is cleared before Dancing is set, so the animator does not hold both; the falls
        // clear Dancing for the same reason.
        anim->SetBool("Fall", false);
        anim->SetFloat("DancingInd", static_cast<float>(world().random().Range(0, 2)));
        anim->SetBool("Dancing", true);
    }
    if (gm && gm->_PlayerVoice) gm->_PlayerVoice->StopTalking();
    if (engine::Animator* anim = CharacterAnimator()) {
        // The layer is an index counted from 0, so it exists only if there are at least seven
        // layers; a character with fewer skips this.
        if (anim->LayerCount() > kCarryingLayer) anim->SetLayerWeight(kCarryingLayer, 0);
        anim->SetBool("Carrying", false);
    }
    if (VibrationController* haptics = Haptics(gm)) haptics->Vibrate(1, 0.5f, 1);
    SlowDown_();
}

// Cameras -------------------------------------------------------------------------------------

void ZuvoPlayerController::SwitchCamera_(engine::VirtualCamera* outgoing, engine::VirtualCamera* incoming) {
    GameManager* gm = Manager_();
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    if (!level) return;
    // Set before the cameras change over, so the brain already has the level's blend when the
    // incoming one comes on. Either camera may be null: without an incoming one, the outgoing is
    // still switched off.
    if (engine::CameraBrain* brain = level->myBrain.Get()) brain->defaultBlend = level->someCustomBlend;
    if (outgoing) outgoing->gameObject().SetActive(false);
    if (incoming) incoming->gameObject().SetActive(true);
}

void ZuvoPlayerController::CameraWatchesFall_() {
    GameManager* gm = Manager_();
    if (CameraFollow* follow = gm ? gm->_cameraFollow.Get() : nullptr) follow->FollowFall();
}

// A level without onFailCam still goes through SwitchCamera_, which turns gameCam off, and then
// the follow rig takes failCamSetup. With no level at all, only the follow rig acts.
void ZuvoPlayerController::OpenFailCam() {
    world().services().log().Log("OpenFailCam");
    GameManager* gm = Manager_();
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    if (level) SwitchCamera_(level->gameCam.Get(), level->onFailCam.Get());
    // Levels without virtual cameras frame the failure with the follow rig.
    CameraFollow* follow = gm ? gm->_cameraFollow.Get() : nullptr;
    if (follow && (!level || !level->onFailCam)) follow->SetCamControlValues(failCamSetup);
}

void ZuvoPlayerController::OpenX1X2Cam() {
    GameManager* gm = Manager_();
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    if (level) SwitchCamera_(level->gameCam.Get(), level->x1x2Cam.Get());
}

// Meant to follow OpenX1X2Cam: it switches off x1x2Cam and leaves gameCam as it finds it.
void ZuvoPlayerController::OpenSuccessCam() {
    GameManager* gm = Manager_();
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    if (level) SwitchCamera_(level->x1x2Cam.Get(), level->onSuccessCam.Get());
}

}  // namespace game
