/*
 * Performs one moment of a stage from a data record. ExecuteEvents finds the manager and the
 * player, then runs a fixed chain of steps driven by the record's lists and switches, acting
 * through the manager's services, the player and the objects the record refers to. SetupE has to
 * come before the firing, because it hides the objects that the firing shows. The order also
 * settles conflicts: where one record both starts and ends a bridge, a slide or slow motion, the
 * end is carried out last.
 */
#include "game/scripting/EventingScript.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Text3D.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/Vibrate.h"
#include "game/audio/VibrationController.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/ShakeCamera.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ConstantMover.h"
#include "game/player/DollarChild.h"
#include "game/player/SliderManager.h"
#include "game/player/SliderManagerFinish.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/scripting/CutSceneScript.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/UIManager.h"

namespace game {

// The names are strings, separate from the C++ identifiers, so renaming a member does not rename
// its entry here.
ZUVO_COMPONENT(EventingScript, engine::Component) {
    t.Field("eventing", &EventingScript::eventing);
    t.Field("_gameManager", &EventingScript::_gameManager);
    t.Field("onStartX1X2", &EventingScript::onStartX1X2);
    t.Method("ExecuteEvents", &EventingScript::ExecuteEvents);
}

namespace {

// Takes a reference, so callers must have checked the manager; the result can still be null.
VibrationController* Haptics(GameManager& gm) {
    return gm._zuvoPrefab ? gm._zuvoPrefab->vibrationController.Get() : nullptr;
}

void StopFollowing(engine::GameObject* object) {
    if (!object) return;
    if (auto* follower = object->GetComponent<engine::SplineFollower>()) follower->follow = false;
}

}  // namespace

// deactivateObjects are left as they are until the record fires.
void EventingScript::SetupE(GameManager* gameManager) {
    _gameManager = gameManager;
    for (const auto& ref : eventing.activateObjects)
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
}

// Can return null when neither the manager nor the world has a player, so the steps that take the
// result test it first.
ZuvoPlayerController* EventingScript::Player_() const {
    GameManager* gm = _gameManager.Get();
    if (gm && gm->_zuvoPlayerController) return gm->_zuvoPlayerController.Get();
    return world().FindFirst<ZuvoPlayerController>();
}

// A manager found by the search is kept for later fires. The player is looked up anew each time
// and handed to the steps, except the slides, which ask Player_ themselves.
void EventingScript::ExecuteEvents() {
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    ZuvoPlayerController* player = Player_();
    Objects_();
    Animators_();
    PlayerCommands_(player);
    Spline_(player);
    Bridge_();
    StartSliding_();
    X1X2_(player);
    OtherSlides_();
    EndStage_(player);
    SlowMotion_();
    Companions_();
}

// Steps, in firing order ----------------------------------------------------------------------

void EventingScript::Objects_() {
    for (const auto& ref : eventing.activateObjects)
        if (engine::GameObject* o = ref.Get()) o->SetActive(true);
    // Hiding comes second, so an object listed in both lists ends up hidden.
    for (const auto& ref : eventing.deactivateObjects)
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
}

// Triggers go first: an animator in both lists gets its trigger and then its new speed.
void EventingScript::Animators_() {
    for (const PlayAnimator& play : eventing.playAnimators)
        if (engine::Animator* anim = play.animator.Get()) anim->SetTrigger(play.animTrigger);
    for (const SetAnimatorSpeed& set : eventing.setAnimatorSpeeds)
        if (engine::Animator* anim = set.animator.Get()) anim->speed = set.speed;
}

void EventingScript::PlayerCommands_(ZuvoPlayerController* player) {
    if (!player) return;
    if (eventing.stopPlayer) player->stopCharacter = true;
    // PlayerFall only starts the fall; the divider of 10 takes effect after its waits. The two
    // flags are set at once, and again even if PlayerFall ignores a repeated call.
    if (eventing.fallPlayer) {
        player->PlayerFall(10);
        player->gameWillEnd = true;
        player->gameWillFail = true;
    }
    if (eventing.jumpPlayer) player->PlayerJump();
}

void EventingScript::Spline_(ZuvoPlayerController* player) {
    if (!player) return;
    if (eventing.changeSplineSpeed && player->splineFollower)
        player->splineFollower->followSpeed = eventing.splineSpeed;
    // Writes the same offset to every chain element that has a DollarChild; empty references and
    // elements without one are skipped.
    if (eventing.changeSplineFollow)
        for (const auto& ref : player->dollarChildObjects)
            if (engine::GameObject* element = ref.Get())
                if (auto* link = element->GetComponent<DollarChild>()) link->offset = eventing.followDistance;
}

// The buzz is asked for kHapticSeconds, 15 s, and the stop switch cuts it short when the runner
// leaves the bridge earlier. With both switches set, it starts and is stopped in the same fire.
void EventingScript::Bridge_() {
    GameManager* gm = _gameManager.Get();
    engine::DebugLog& log = world().services().log();
    if (eventing.startWalkingOnBridge) {
        log.Log("StartWalkingOnBridge");
        if (VibrationController* haptics = gm ? Haptics(*gm) : nullptr)
            haptics->Vibrate(kBridgeHaptic, kBridgeHaptic, kHapticSeconds);
    }
    if (eventing.stopWalkingOnBridge) {
        log.Log("Stop Walking On Bridge");
        if (VibrationController* haptics = gm ? Haptics(*gm) : nullptr) haptics->StopContinuousHaptic();
    }
}

// A slide starts with its sparks on and the runner taking hold of the crane; it ends with the
// sparks off and the runner let go.
namespace {

// One lookup for both slide types. An empty holder and a holder without the component both give
// null, so callers test once.
template <class Slide>
Slide* SlideOn(const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* o = holder.Get();
    return o ? o->GetComponent<Slide>() : nullptr;
}

}  // namespace

// Kept apart from OtherSlides_ because the X1X2 step runs between them. A record with both
// startSliding and endSliding thus starts the slide here and ends it there.
void EventingScript::StartSliding_() {
    if (!eventing.startSliding) return;
    world().services().log().Log("Start Sliding");
    if (auto* slide = SlideOn<SliderManager>(eventing.sliderManager)) {
        slide->ActivateSlidingParticleFX(true);
        slide->StartSlide(Player_());
    }
    // Outside the test above, so the cue plays even when no slide component was found.
    SlideStartCue_();
}

void EventingScript::OtherSlides_() {
    engine::DebugLog& log = world().services().log();
    if (eventing.startSlidingFinish) {
        log.Log("Start Sliding Finish");
        if (auto* slide = SlideOn<SliderManagerFinish>(eventing.sliderManagerFinish)) {
            slide->ActivateSlidingParticleFX(true);
            slide->StartSlide(Player_());
        }
        SlideStartCue_();
    }
    if (eventing.endSliding) {
        log.Log("EndSliding");
        if (auto* slide = SlideOn<SliderManager>(eventing.sliderManager)) {
            slide->ActivateSlidingParticleFX(false);
            slide->EndSlide();
        }
        SlideEndCue_();
    }
    // The finish slide has its own holder and type, but shares both cues with the ordinary slide.
    if (eventing.endSlidingFinish) {
        log.Log("EndSlidingFinish");
        if (auto* slide = SlideOn<SliderManagerFinish>(eventing.sliderManagerFinish)) {
            slide->ActivateSlidingParticleFX(false);
            slide->EndSlide();
        }
        SlideEndCue_();
    }
}

// The buzz may run for up to 15 s; SlideEndCue_ stops it along with the slide noise. Without a
// manager there is no cue at all, though the slide itself still starts.
void EventingScript::SlideStartCue_() {
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    if (VibrationController* haptics = Haptics(*gm))
        haptics->Vibrate(kSlideHaptic, kSlideHaptic, kHapticSeconds);
    if (gm->_PlayerVoice) gm->_PlayerVoice->Speech(1);
    if (gm->_slideNoise) gm->_slideNoise->PlaySFX(1);
}

// The slide noise is stopped before the closing line is spoken.
void EventingScript::SlideEndCue_() {
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    if (VibrationController* haptics = Haptics(*gm)) haptics->StopContinuousHaptic();
    if (gm->_slideNoise) gm->_slideNoise->StopAllSounds();
    if (gm->_PlayerVoice) gm->_PlayerVoice->Speech(2);
}

// Two moments of the finish, normally fired by separate records: the start sets the section,
// cameras and player, and the release sends the spear off. If one record sets both, the section
// ends as ArrowReleased.
void EventingScript::X1X2_(ZuvoPlayerController* player) {
    GameManager* gm = _gameManager.Get();
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    if (eventing.startx1x2Game) {
        world().services().log().Log("Start X1X2");
        if (gm) gm->_gameSection = GameSection::X1X2;
        // The cameras are toggled directly, so the level's custom blend is not applied here as it
        // is in the player's SwitchCamera_.
        if (level && level->gameCam) level->gameCam->gameObject().SetActive(false);
        if (level && level->onSuccessCam) level->onSuccessCam->gameObject().SetActive(true);
        if (player) {
            if (engine::Animator* anim = player->CharacterAnimator()) anim->SetTrigger("Idle");
            player->gameWillEnd = true;
        }
        // Raised once the section, cameras and player are set, so listeners find the finish
        // already prepared.
        onStartX1X2.Invoke();
        if (gm) gm->StartRoutine(gm->StageEndNewAfterTimeIE());
    }
    if (eventing.releaseX1X2Arrow) {
        world().services().log().Log("Release X1X2Arrow");
        if (gm) {
            gm->_gameSection = GameSection::ArrowReleased;
            if (UIManager* ui = gm->_gameUIManager.Get()) {
                if (ui->levelProgressHolder) ui->levelProgressHolder->SetActive(false);
                if (ui->taptaptap) ui->taptaptap->SetActive(false);
            }
            // Keeps the tap count as it stands at the release; later changes to _taptapCount do
            // not alter this copy.
            gm->_taptapCountFinish = gm->_taptapCount;
        }
        if (player) {
            if (engine::GameObject* spear = player->x1X2Spear.Get()) {
                // Detached before it is shown and given its speed, so the spear flies on by itself
                // while the runner is stopped below.
                spear->transform().SetParent(nullptr, true);
                spear->SetActive(true);
                if (auto* mover = spear->GetComponent<ConstantMover>()) mover->speed = {0, 0, kSpearSpeed};
            }
            player->stopCharacter = true;
            player->GotoIdle();
            // Turns gameCam off and x1x2Cam on, with the level's blend.
            player->OpenX1X2Cam();
        }
    }
}

// Swaps gameCam for gameCam2X, marks the game as ending, halts the two followed objects, empties
// the money text and leaves the rest to the manager's routine. Without a manager that routine does
// not start.
void EventingScript::EndStage_(ZuvoPlayerController* player) {
    if (!eventing.endStage) return;
    GameManager* gm = _gameManager.Get();
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    if (level && level->gameCam) level->gameCam->gameObject().SetActive(false);
    if (level && level->gameCam2X) level->gameCam2X->gameObject().SetActive(true);
    if (player) player->gameWillEnd = true;
    if (level) {
        StopFollowing(level->followCamObject.Get());
        StopFollowing(level->followTextObject.Get());
    }
    if (player && player->dollarCountText) player->dollarCountText->text.clear();
    if (gm) {
        const ZuvoPrefab* context = gm->_zuvoPrefab.Get();
        const GameConfig* config = context ? context->gameConfig.get() : nullptr;
        // currentLevelInd counts from 1 and levelOrder from 0: level 1 reads element 0. With five
        // entries, level 5 reads element 4, while 0 and 6 fall outside and are skipped. The value
        // is only logged, so a bad index does not hold up the end of the stage.
        const int element = context ? context->currentLevelInd - 1 : -1;
        if (config && element >= 0 && element < static_cast<int>(config->levelOrder.size()))
            world().services().log().Log(std::to_string(config->levelOrder[static_cast<size_t>(element)]));
        gm->StartRoutine(gm->StageEndNewAfterTimeIE());
    }
}

// The world is searched only when there is no manager; a manager without a slow-motion component
// means no effect. Zero or a negative duration starts nothing.
void EventingScript::SlowMotion_() {
    GameManager* gm = _gameManager.Get();
    if (eventing.slowMotionEffect > 0) {
        if (gm && gm->_makeNoise) {
            gm->_makeNoise->PlaySFX(kSlowMotionSoundA);
            gm->_makeNoise->PlaySFX(kSlowMotionSoundB);
        }
        if (CamSlowMotionDelay* slow =
                gm ? gm->_camSlowMotionDelay.Get() : world().FindFirst<CamSlowMotionDelay>())
            slow->SlowMotionEffect(eventing.slowMotionEffect);
    }
    if (eventing.thereInNoiseFalse && gm) gm->_thereIsNoise = false;
    if (eventing.endSlowMotionEffect)
        if (CamSlowMotionDelay* slow =
                gm ? gm->_camSlowMotionDelay.Get() : world().FindFirst<CamSlowMotionDelay>())
            slow->EndMotionEffect();
}

// Each companion is optional and independent of the record's switches, so a record with nothing
// set still fires them. The cut scene comes last, after the other effects have been started.
void EventingScript::Companions_() {
    if (auto* shake = GetComponent<ShakeCamera>()) shake->ShakeCamMyValue();
    if (auto* vibrate = GetComponent<Vibrate>()) vibrate->VibrateMyHapticType();
    if (auto* sound = GetComponent<PlaySound>()) sound->PlayMySound();
    if (auto* cut = GetComponent<CutSceneScript>()) cut->CutSceneProc();
}

}  // namespace game
