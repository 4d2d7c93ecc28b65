/*
 * Drives a character's animator with randomly drawn variants and switches decoration objects on
 * and off. Setup comes first: it finds the level's manager, through which the other methods reach
 * the judge, and clears the hand and the lipstick stroke. Reactions act on this object's own
 * animator, while the stroke belongs to the judge, which may be another instance.
 */
#include "game/player/WomanBigController.h"

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "game/level/GameManager.h"
#include "game/player/JewelleryHolder.h"

namespace game {

ZUVO_COMPONENT(WomanBigController, engine::Component) {
    t.Field("jewelleryHolder", &WomanBigController::jewelleryHolder);
    t.Field("_ANIMATOR", &WomanBigController::_ANIMATOR);
    t.Field("lipsPiriltis", &WomanBigController::lipsPiriltis);
    t.Field("lipsstickAnimation", &WomanBigController::lipsstickAnimation);
    t.Method("Setup", &WomanBigController::Setup);
    t.Method("EndTrigger", &WomanBigController::EndTrigger);
    t.Method("EndIdleTrigger", &WomanBigController::EndIdleTrigger);
    t.Method("Upset", &WomanBigController::Upset);
    t.Method("Happy", &WomanBigController::Happy);
    t.Method("PlayLipstickAnimation", &WomanBigController::PlayLipstickAnimation);
}

namespace {
void Hide(const engine::Ref<engine::GameObject>& ref) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(false);
}
}  // namespace

// Looked up on each call, so a change of the manager's womanBig takes effect at once. Before Setup
// there is no manager reference unless one was assigned, and the result is this object.
WomanBigController& WomanBigController::Judge_() {
    GameManager* manager = _gameManager.Get();
    WomanBigController* judge = manager ? manager->womanBig.Get() : nullptr;
    return judge ? *judge : *this;
}

void WomanBigController::Idle_() {
    if (engine::Animator* anim = _ANIMATOR.Get())
        anim->SetFloat("IdleTypeId", static_cast<float>(world().random().Range(0, kIdleVariants)));
}

void WomanBigController::Setup() {
    // Stays false until the last line, so it reads true only when the whole set-up has gone
    // through.
    run = false;
    // Must precede the hiding of the stroke, because Judge_ reads this reference.
    _gameManager = world().FindFirst<GameManager>();
    // An animator assigned beforehand is kept; the object's own is only the fallback.
    if (!_ANIMATOR) _ANIMATOR = GetComponent<engine::Animator>();
    Idle_();
    Hide(Judge_().lipsstickAnimation);
    if (JewelleryHolder* holder = jewelleryHolder.Get()) {
        for (const Finger& finger : holder->hand.fingers) {
            for (const Bogum& segment : finger.bogums) {
                for (const auto& ring : segment.ringsBad) Hide(ring);
                for (const auto& ring : segment.ringsGood) Hide(ring);
            }
            Hide(finger.nailPurple);
            for (const NailTypes& nail : finger.nailTypes) {
                Hide(nail.nailLong);
                Hide(nail.nailShort);
            }
        }
    }
    run = true;
}

void WomanBigController::Happy() {
    if (engine::Animator* anim = _ANIMATOR.Get()) {
        // The variant is written before the trigger fires, so the animator already has it when it
        // reacts.
        anim->SetFloat("HappyTypeId", static_cast<float>(world().random().Range(0, kHappyVariants)));
        anim->SetTrigger("Happy");
    }
    // Draws a new idle variant along with each reaction.
    Idle_();
}

void WomanBigController::Upset() {
    if (engine::Animator* anim = _ANIMATOR.Get()) {
        anim->SetFloat("UpsetTypeId", static_cast<float>(world().random().Range(0, kUpsetVariants)));
        anim->SetTrigger("Upset");
    }
    Idle_();
}

void WomanBigController::EndTrigger() {
    if (engine::Animator* anim = _ANIMATOR.Get()) anim->SetTrigger("End");
}

void WomanBigController::EndIdleTrigger() {
    if (engine::Animator* anim = _ANIMATOR.Get()) anim->SetTrigger("EndIdle");
}

void WomanBigController::PlayLipstickAnimation() {
    WomanBigController& judge = Judge_();
    if (engine::GameObject* stroke = judge.lipsstickAnimation.Get()) stroke->SetActive(true);
    // Drawn over the judge's glitter count; an index past this one's own list shows nothing.
    const int count = static_cast<int>(judge.lipsPiriltis.size());
    if (count > 0) {
        // If the judge has five glitters and this list holds three, a draw of 4 lights none. The
        // glitter comes from this list, the stroke from the judge.
        const int r = world().random().Range(0, count);
        if (r < static_cast<int>(lipsPiriltis.size()))
            if (engine::GameObject* glitter = lipsPiriltis[static_cast<size_t>(r)].Get()) glitter->SetActive(true);
    }
    StartRoutine(StopLipstickAnimationIE());
}

engine::Routine WomanBigController::StopLipstickAnimationIE() {
    co_await engine::Wait(kLipstickTime);
    // The judge is looked up again after the wait instead of being held across it. Only the stroke
    // is hidden; the glitter stays on.
    Hide(Judge_().lipsstickAnimation);
}

}  // namespace game
