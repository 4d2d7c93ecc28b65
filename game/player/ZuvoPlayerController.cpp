/*
 * Drives the runner character between the level's start and its outcomes, with the run flag as the
 * main gate. Setup lowers that flag, clears the last attempt's state, takes the money chain back
 * from its holder and raises the flag again; cut scenes lower and raise it in the same way. Each
 * frame the chain is moved first, and scale upkeep, jumping and the developer keys follow only
 * while run is set. Trigger volumes, pickups and doors feed the camera, the game manager's
 * counters and the chain. Managers and the animator are looked up on demand and may be absent, so
 * calls on them are guarded by null checks.
 */
#include "game/player/ZuvoPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/IkSolver.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Text3D.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlayerVoice.h"
#include "game/camera/CamControlTrigger.h"
#include "game/camera/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The component the game manager was given in the scene, else the scene's first one.
template <class T>
T* Linked(engine::World& world, GameManager* gm, engine::Ref<T> GameManager::*field) {
    // A null manager or an unset link both fall through to the scene search. That can also find
    // nothing, so callers test the result before using it.
    if (gm && gm->*field) return (gm->*field).Get();
    return world.FindFirst<T>();
}

}  // namespace

// Set-up -------------------------------------------------------------------------------------

void ZuvoPlayerController::Created() {
    // The collision pairs are taken here once, from the muscles the puppet has at this moment;
    // Setup does not repeat it.
    IgnoreOwnRagdoll_();
    // The character knocked over by the physics (not by an outcome of its own) fails the level.
    if (engine::PuppetBehaviour* behaviour = puppetBehaviour.Get())
        behaviour->onUnpinned.AddListener([this] { OnUnpinned(); });
}

// Static because the failCamSetup member initialiser calls it while the object is still being
// built. CamSetup fields not set here keep their own defaults, and a level can replace the whole
// setup through the registered failCamSetup field.
CamSetup ZuvoPlayerController::DefaultFailCamSetup() {
    CamSetup setup;
    setup.camDamp = 2;
    setup.camHeight = 7;
    setup.camDistance = 6;
    setup.camRotationX = 48;
    // Goes with the normalCamFOV value on the next line: the flag asks for the change and the
    // number says to what.
    setup.changeNormalCamFOV = true;
    setup.normalCamFOV = 56;
    return setup;
}

// The character's own body would hold its limp ragdoll up from inside.
void ZuvoPlayerController::IgnoreOwnRagdoll_() {
    engine::Rigidbody* body = _rigidbody.Get();
    engine::Puppet* puppet = ragdollPuppet.Get();
    if (!body || !puppet) return;
    // Ignoring is set per pair of bodies, so the runner's body is paired with each bone in turn.
    // Muscles without a rigidbody are skipped, and the bones still collide with the rest of the
    // world.
    engine::PhysicsWorld& physics = engine::EnablePhysics(world());
    for (const engine::Muscle& muscle : puppet->muscles)
        if (engine::Rigidbody* bone = muscle.rigidbody.Get()) physics.IgnoreCollision(*body, *bone);
}

// Expects the scene's manager, camera and animator to exist already, as it caches what it finds.
// The camera and own transforms are kept as raw pointers, so a different main camera is picked up
// only by another call.
void ZuvoPlayerController::Setup() {
    // Lowered for the length of the reset and raised again as the last step, so run is never set
    // while the state below is half cleared.
    run = false;
    _gameManager = world().FindFirst<GameManager>();
    engine::Camera* mainCamera = engine::Camera::Main(world());
    _mainCameraTransform = mainCamera ? &mainCamera->transform() : nullptr;
    _ANIMATOR = GetComponent<engine::Animator>();
    _myTransform = &transform();
    touchedWater = false;
    falling_ = false;
    unpinned = false;
    gameEnded = false;
    // Gives the player control again in case the previous attempt ended with input switched off.
    if (GameManager* gm = _gameManager.Get()) gm->_inputDeactivated = false;
    _death = false;
    currentOrderId = 0;
    hitCount = 0;
    // Both lists have to be empty before TakeChainFromHolder_ refills them; otherwise a second
    // Setup would leave the old entries beside the new ones.
    dollarChildObjects.clear();
    dollarChildObjectsActive.clear();
    TakeChainFromHolder_();
    run = true;
}

// Searches again whenever the reference is empty, which lets pickups and triggers work before
// Setup has run. It still returns null in a scene without a manager.
GameManager* ZuvoPlayerController::Manager_() {
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    return _gameManager.Get();
}

engine::Animator* ZuvoPlayerController::CharacterAnimator() {
    if (!_ANIMATOR) _ANIMATOR = GetComponent<engine::Animator>();
    return _ANIMATOR.Get();
}

// Per frame ----------------------------------------------------------------------------------

void ZuvoPlayerController::Frame() {
    // The chain trails the runner also while a cut scene has it.
    FollowDollarEngine();
    // During a cut scene or a reset this also holds back the jump and the developer keys, not just
    // the scale upkeep.
    if (!run) return;
    KeepWorldScale_();
    if (groundedPlayer && world().input().KeyDown("Space")) AddJumpVelocity();
    DeveloperKeys_();
}

// Writes the inverse of the direct parent's local scale, axis by axis. Under a parent scaled (2,
// 4, 0) the runner gets 0.5 and 0.25, and its third axis keeps the value it had.
void ZuvoPlayerController::KeepWorldScale_() {
    engine::Transform* parent = transform().Parent();
    if (!parent) return;
    const engine::Vec3& p = parent->LocalScale();
    engine::Vec3 s = transform().LocalScale();
    // A zero axis cannot be undone; leave it rather than write an infinite scale.
    for (int i = 0; i < 3; ++i)
        if (p[i] != 0) s[i] = 1 / p[i];
    transform().SetLocalScale(s);
}

void ZuvoPlayerController::AddJumpVelocity() {
    // The usual launch speed formula, the root of height times a negative factor times gravity.
    // With height 6 and gravity -9.81 the product is 176.58, which adds about 13.3 upwards.
    // Gravity must be negative: a positive value makes the product negative, and the clamp to 0
    // then adds nothing instead of producing NaN.
    playerVelocity.y += std::sqrt(std::max(0.0f, jumpHeight * -3.0f * gravityValue));
}

// J and Y both end the level as failed and differ only in the logged line; T writes to the log and
// changes nothing else.
void ZuvoPlayerController::DeveloperKeys_() {
    const engine::Input& input = world().input();
    if (input.KeyDown("J")) FailFromKey_("JJJJ");
    if (input.KeyDown("T")) world().services().log().Log("T");
    if (input.KeyDown("Y")) FailFromKey_("Y");
}

// The cause is noted and the flags are set before the UI hears of the end, so whatever GameOver
// sets off already finds them in place. Without a manager or UI the runner is still flagged to
// stop.
void ZuvoPlayerController::FailFromKey_(const char* line) {
    world().services().log().Log(line);
    if (GameManager* gm = Manager_()) gm->NoteEndCause("developer key");
    gameWillEnd = true;
    stopCharacter = true;
    if (UIManager* ui = Linked(world(), Manager_(), &GameManager::_gameUIManager)) ui->GameOver(1);
}

// Course triggers ----------------------------------------------------------------------------

void ZuvoPlayerController::TriggerStay(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    // This callback repeats while the runner stays inside a volume. Comparing with the remembered
    // one applies the framing once on entry instead of restarting it on each repeat.
    if (volume.CompareTag("Cam") && _camControllerTrigger.Get() != &volume) {
        // Remembered even if the volume has no CamControlTrigger or no camera is found, so the
        // lookups below are not repeated on each contact.
        _camControllerTrigger = &volume;
        auto* trigger = volume.GetComponent<CamControlTrigger>();
        CameraFollow* camera = Linked(world(), Manager_(), &GameManager::_cameraFollow);
        if (trigger && camera) camera->SetCamControlValues(trigger->camSetup);
    }
    if (volume.CompareTag("ST")) {
        if (GameManager* gm = Manager_()) gm->StageSetup(false);
        // Switching the volume off makes the stage change happen once; left active, the next
        // repeat of this callback would call StageSetup again.
        volume.SetActive(false);
    }
    // Also a one-shot volume, for the same reason: otherwise the sound would start again for as
    // long as the runner overlaps it.
    if (volume.CompareTag("CP")) {
        volume.SetActive(false);
        if (MakeNoiseZuvo* noise = Linked(world(), Manager_(), &GameManager::_makeNoise)) noise->PlaySFX(35);
    }
}

void ZuvoPlayerController::TriggerExit(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    // Only the volume whose framing is in use may reset the camera. If the runner enters volume B
    // before leaving A, B is the remembered one, and the later exit from A changes nothing.
    if (!volume.CompareTag("Cam") || _camControllerTrigger.Get() != &volume) return;
    auto* trigger = volume.GetComponent<CamControlTrigger>();
    // Without setDefaultOnExit the volume's framing stays, and so does the memory of it.
    if (!trigger || !trigger->camSetup.setDefaultOnExit) return;
    // Forgetting the volume lets its framing be applied again when the runner comes back into it.
    _camControllerTrigger = nullptr;
    if (CameraFollow* camera = Linked(world(), Manager_(), &GameManager::_cameraFollow))
        camera->ReturnToDefault(trigger->camSetup);
}

// Pickups ----------------------------------------------------------------------------------

void ZuvoPlayerController::Collect(CollectibleType type, engine::Vec3 /*position*/) {
    GameManager* gm = Manager_();
    switch (type) {
        case CollectibleType::Dollar:
            ActivateBodyPart(true);
            // A roll counts for kRollValue coins, so one roll adds 10 where a Coin pickup adds 1.
            if (gm) gm->AddCollectedCoins(kRollValue);
            if (gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(kMoneySound);
            break;
        case CollectibleType::Coin:
            if (gm) gm->AddCollectedCoins(1);
            break;
        case CollectibleType::Gem:
            if (gm) gm->AddCollectedGem();
            break;
        case CollectibleType::Key:
            if (gm) gm->AddCollectedKey();
            break;
    }
}

// Counts the same single coin as a Coin pickup in Collect, but adds the money sound and the gold
// effect at the runner's position.
void ZuvoPlayerController::CollectibleCrash() {
    GameManager* gm = Manager_();
    if (gm) gm->AddCollectedCoins(1);
    if (gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(kMoneySound);
    if (gm) gm->_collectGoldFX.Play(transform().Position());
}

// A door adds or takes a few rolls; taking the last one ends the level.
void ZuvoPlayerController::DoorCrash(bool status) {
    // Doors passed after the end must not change the chain any more.
    if (gameEnded) return;
    for (int i = 0; i < kDoorRolls; ++i) {
        if (status) {
            ActivateBodyPart(true);
        } else {
            // Tested before each removal, since the chain can run out partway: if two elements are
            // left and each call takes one, the third pass stops here instead of removing from an
            // empty chain.
            if (dollarChildObjectsActive.empty()) break;
            DeactivateBodyPart();
        }
    }
}

// The parameter hides the member flag of the same name; inside this method run is the JSON object
// being filled.
void ZuvoPlayerController::WriteRunStats(nlohmann::json& run) const {
    run["longestChain"] = longestChain;
    run["dollarChildObjectsActive"] = dollarChildObjectsActive.size();
}

// Animation commands -------------------------------------------------------------------------

void ZuvoPlayerController::GotoRunning() {
    if (engine::Animator* anim = CharacterAnimator()) {
        anim->SetEnabled(true);
        anim->SetTrigger("Run");
    }
}

void ZuvoPlayerController::GotoIdle() {
    if (engine::Animator* anim = CharacterAnimator()) {
        anim->SetEnabled(true);
        anim->SetTrigger("Idle");
    }
}

void ZuvoPlayerController::Dance() {
    engine::Animator* anim = CharacterAnimator();
    if (anim) anim->SetEnabled(true);
    // Takes the IK's position pull off the body so that it does not work against the animation.
    // This happens even when there is no animator.
    if (bodyIK) bodyIK->positionWeight = 0;
    if (anim) anim->SetTrigger("RunInPlace");
}

void ZuvoPlayerController::Run(float speed) {
    isMoving = true;
    // Callers pass a multiplier rather than the final speed: Run(2) stores 6.
    moveSpeed = 3 * speed;
    if (engine::Animator* anim = CharacterAnimator()) anim->SetTrigger("Run");
}

// Clears only the movement state. The animator is not told, so a caller that wants the standing
// pose also needs GotoIdle.
void ZuvoPlayerController::Stop() {
    isMoving = false;
    moveSpeed = 0;
}

void ZuvoPlayerController::TakeSpear() {
    if (engine::GameObject* spear = x1X2Spear.Get()) spear->SetActive(true);
}

void ZuvoPlayerController::HandOpen() {
    if (engine::Animator* anim = CharacterAnimator()) anim->SetTrigger("HandOpen");
}

void ZuvoPlayerController::HandClose() {
    if (engine::Animator* anim = CharacterAnimator()) anim->SetTrigger("HandClose");
}

void ZuvoPlayerController::SignOpen() {
    if (engine::Animator* anim = CharacterAnimator()) anim->SetTrigger("SignOpen");
}

void ZuvoPlayerController::SignClose(int signTypeId) {
    engine::Animator* anim = CharacterAnimator();
    if (!anim) return;
    // The value first, so the closing transition already sees the new sign.
    anim->SetFloat("HandSignTypeId", static_cast<float>(signTypeId));
    anim->SetTrigger("SignClose");
}

// Drops triggers that were set but not yet used, so that an old cover or vault request cannot
// start a transition later.
void ZuvoPlayerController::ResetValues() {
    engine::Animator* anim = CharacterAnimator();
    if (!anim) return;
    anim->ResetTrigger("Cover");
    anim->ResetTrigger("CancelCvr");
    anim->ResetTrigger("Vault");
    anim->SetBool("Crouch", false);
}

void ZuvoPlayerController::StartSpeech() {
    if (PlayerVoice* voice = Linked(world(), Manager_(), &GameManager::_PlayerVoice)) voice->Speech(0);
}

// Cut scenes ---------------------------------------------------------------------------------

void ZuvoPlayerController::CutSceneEnter() {
    if (engine::Animator* anim = CharacterAnimator()) {
        // Zeroes the movement inputs so the character does not keep its walking blend while the
        // cut scene holds it.
        anim->SetFloat("X", 0);
        anim->SetFloat("Y", 0);
        rootMotionBeforeCutScene_ = anim->applyRootMotion;
        anim->applyRootMotion = false;
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // Saved before the two writes below, as CutSceneExit puts back exactly this pair.
        bodyBeforeCutScene_ = {body->isKinematic, body->constraints};
        body->isKinematic = true;
        // Replaces the whole constraint set, so a position freeze the body had before is lifted
        // until the exit.
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    run = false;
}

void ZuvoPlayerController::CutSceneExit() {
    // Root motion on a character carried by its follower would walk it away from its place.
    if (engine::Animator* anim = CharacterAnimator())
        anim->applyRootMotion = rootMotionBeforeCutScene_.value_or(true);
    // Emptied so that an exit without a matching enter falls back to root motion on, rather than
    // reusing a value from an earlier cut scene.
    rootMotionBeforeCutScene_.reset();
    // A character carried along the course by its follower is kinematic and must stay so: a
    // simulated body would be left behind where the cut scene ended.
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        if (bodyBeforeCutScene_) {
            body->isKinematic = bodyBeforeCutScene_->first;
            body->constraints = bodyBeforeCutScene_->second;
            bodyBeforeCutScene_.reset();
        } else {
            // Reached when no enter saved the body's state. It then becomes a simulated body that
            // can move on the ground plane but neither turns nor leaves its height.
            body->isKinematic = false;
            body->constraints =
                engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
        }
    }
    run = true;
}

void ZuvoPlayerController::ZombieEating(float /*angle*/) {}

// Registration -------------------------------------------------------------------------------

ZUVO_COMPONENT(ZuvoPlayerController, engine::Component) {
    // The string is the name a member is registered under and is independent of the C++
    // identifier, so data that refers to it by name depends on the string staying the same.
    // References filled in by Setup, such as _gameManager and the two transform pointers, are not
    // registered.
    t.Field("_rigidbody", &ZuvoPlayerController::_rigidbody);
    t.Field("_camControllerTrigger", &ZuvoPlayerController::_camControllerTrigger);
    t.Field("run", &ZuvoPlayerController::run);
    t.Field("stopCharacter", &ZuvoPlayerController::stopCharacter);
    t.Field("moveForwardSpeedDivider", &ZuvoPlayerController::moveForwardSpeedDivider);
    t.Field("gameWillEnd", &ZuvoPlayerController::gameWillEnd);
    t.Field("gameWillFail", &ZuvoPlayerController::gameWillFail);
    t.Field("touchedWater", &ZuvoPlayerController::touchedWater);
    t.Field("ragdollPuppet", &ZuvoPlayerController::ragdollPuppet);
    t.Field("puppetBehaviour", &ZuvoPlayerController::puppetBehaviour);
    t.Field("bodyIK", &ZuvoPlayerController::bodyIK);
    t.Field("_ANIMATOR", &ZuvoPlayerController::_ANIMATOR);
    t.Field("unpinned", &ZuvoPlayerController::unpinned);
    t.Field("gameEnded", &ZuvoPlayerController::gameEnded);
    t.Field("x1X2Spear", &ZuvoPlayerController::x1X2Spear);
    t.Field("_death", &ZuvoPlayerController::_death);
    t.Field("hitCount", &ZuvoPlayerController::hitCount);
    t.Field("isMoving", &ZuvoPlayerController::isMoving);
    t.Field("moveSpeed", &ZuvoPlayerController::moveSpeed);
    t.Field("dollarChildObjects", &ZuvoPlayerController::dollarChildObjects);
    t.Field("dollarChildObjectsActive", &ZuvoPlayerController::dollarChildObjectsActive);
    t.Field("dollarRollEngine", &ZuvoPlayerController::dollarRollEngine);
    t.Field("dollarChainHolder", &ZuvoPlayerController::dollarChainHolder);
    t.Field("failCamSetup", &ZuvoPlayerController::failCamSetup);
    t.Field("activeBodyPartId", &ZuvoPlayerController::activeBodyPartId);
    t.Field("dollarCountText", &ZuvoPlayerController::dollarCountText);
    t.Field("currentOrderId", &ZuvoPlayerController::currentOrderId);
    t.Field("splineFollower", &ZuvoPlayerController::splineFollower);
    t.Field("playerVelocity", &ZuvoPlayerController::playerVelocity);
    t.Field("groundedPlayer", &ZuvoPlayerController::groundedPlayer);
    t.Field("jumpHeight", &ZuvoPlayerController::jumpHeight);
    t.Field("gravityValue", &ZuvoPlayerController::gravityValue);

    // Makes these methods reachable by name, as the animation and scene events need for
    // ResetValues and StartSpeech. Overrides such as Frame and DoorCrash are left out, being
    // called through their base types.
    t.Method("Setup", &ZuvoPlayerController::Setup);
    t.Method("GotoRunning", &ZuvoPlayerController::GotoRunning);
    t.Method("GotoIdle", &ZuvoPlayerController::GotoIdle);
    t.Method("Dance", &ZuvoPlayerController::Dance);
    t.Method("Run", &ZuvoPlayerController::Run);
    t.Method("Stop", &ZuvoPlayerController::Stop);
    t.Method("TakeSpear", &ZuvoPlayerController::TakeSpear);
    t.Method("HandOpen", &ZuvoPlayerController::HandOpen);
    t.Method("HandClose", &ZuvoPlayerController::HandClose);
    t.Method("SignOpen", &ZuvoPlayerController::SignOpen);
    t.Method("SignClose", &ZuvoPlayerController::SignClose);
    t.Method("ResetValues", &ZuvoPlayerController::ResetValues);
    t.Method("StartSpeech", &ZuvoPlayerController::StartSpeech);
    t.Method("CutSceneEnter", &ZuvoPlayerController::CutSceneEnter);
    t.Method("CutSceneExit", &ZuvoPlayerController::CutSceneExit);
    t.Method("ZombieEating", &ZuvoPlayerController::ZombieEating);
    t.Method("ActivateBodyPart", &ZuvoPlayerController::ActivateBodyPart);
    t.Method("DeactivateBodyPart", &ZuvoPlayerController::DeactivateBodyPart);
    t.Method("DeactivateOneChild", &ZuvoPlayerController::DeactivateOneChild);
    t.Method("DetachBodyPart", &ZuvoPlayerController::DetachBodyPart);
    t.Method("UpdateQueue", &ZuvoPlayerController::UpdateQueue);
    t.Method("CheckFinished", &ZuvoPlayerController::CheckFinished);
    t.Method("PlayerSmash", &ZuvoPlayerController::PlayerSmash);
    t.Method("PlayerFall", &ZuvoPlayerController::PlayerFall);
    t.Method("PlayerFallFinal", &ZuvoPlayerController::PlayerFallFinal);
    t.Method("PlayerJump", &ZuvoPlayerController::PlayerJump);
    t.Method("WaterTouched", &ZuvoPlayerController::WaterTouched);
    t.Method("OnUnpinned", &ZuvoPlayerController::OnUnpinned);
    t.Method("KnockDown", &ZuvoPlayerController::KnockDown);
    t.Method("PlayerEndedSuccess", &ZuvoPlayerController::PlayerEndedSuccess);
    t.Method("OpenFailCam", &ZuvoPlayerController::OpenFailCam);
    t.Method("OpenX1X2Cam", &ZuvoPlayerController::OpenX1X2Cam);
    t.Method("OpenSuccessCam", &ZuvoPlayerController::OpenSuccessCam);
}

}  // namespace game
