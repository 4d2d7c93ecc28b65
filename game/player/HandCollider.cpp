/*
 * Handles an obstacle reaching one of the squad's hands. Started collects the stack controls from
 * the hand's siblings and the king and the angry effect from the registry. CrashHand swings the
 * matching hand and starts two tweens on the obstacle; the end of the scale tween calls
 * Swallowed_, which charges the king and then times his animation and effect.
 */
#include "game/player/HandCollider.h"

#include "engine/anim/Animator.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/stackbattle/AfterDelay.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"

namespace game {

ZUVO_COMPONENT(HandCollider, engine::Component) {
    t.Field("isLeft", &HandCollider::isLeft);
}

void HandCollider::Started() {
    // Child 0 of the parent is taken as the left side and child 1 as the right, so the squad's
    // child order matters here.
    if (engine::Transform* squad = transform().Parent(); squad && squad->ChildCount() > 1) {
        stackControlLeft = squad->GetChild(0)->gameObject().GetComponent<StackControlLeft>();
        stackControlRight = squad->GetChild(1)->gameObject().GetComponent<StackControlRight>();
    }
    objectManager = ObjectManager::Instance();
    if (ObjectManager* registry = objectManager.Get()) {
        if (engine::GameObject* king = registry->KingObject()) kingController = king->GetComponent<KingController>();
        angryParticle = registry->AngryParticle();
    }
}

// The swing comes before the null check, so a call without an obstacle still turns the hand but
// costs the king nothing.
void HandCollider::CrashHand(engine::GameObject* newObject, int obstacleIndex) {
    if (isLeft) {
        if (StackControlLeft* left = stackControlLeft.Get()) left->HandRotate();
    } else if (StackControlRight* right = stackControlRight.Get()) {
        right->HandRotate();
    }
    if (!newObject) return;
    engine::Transform& pulled = newObject->transform();
    auto& tweens = world().tweens();
    // Aims at x = 0, keeps the obstacle's height and stops 3 units ahead of this hand in z: a hand
    // at z = 10 pulls it to z = 13.
    tweens.Move(pulled, engine::Vec3(0, pulled.Position().y, transform().Position().z + kPullAhead), kPullTime);
    engine::Ref<engine::GameObject> pulledRef(newObject);
    // The scale tween ends at 0.3 s while the move is set for 0.5 s, so the obstacle is swallowed
    // and switched off before its pull has run its full time.
    tweens.Scale(pulled, engine::Vec3(1, 1, 1), kShrinkTime).OnComplete([this, pulledRef, obstacleIndex] {
        Swallowed_(pulledRef.Get(), obstacleIndex);
    });
}

void HandCollider::Swallowed_(engine::GameObject* newObject, int obstacleIndex) {
    KingController* king = kingController.Get();
    // The king pays first, because the checks below must see his power after the loss. With a
    // power of 5 and an obstacle that leaves him 1, neither the status change nor the angry effect
    // follows.
    if (king) king->UpdateKingPower(obstacleIndex);
    engine::Ref<KingController> kingRef(king);
    // Runs on the hand, not on the obstacle, which is switched off just below. The power is read
    // again after the 0.05 s, so a further loss in that time can still cancel the reaction. Status
    // becomes 2 at 0.05 s and 3 one second later, at about 1.05 s; that second change does not
    // look at the power again.
    StartRoutine(AfterDelay(kStatusDelay, [this, kingRef] {
        KingController* k = kingRef.Get();
        if (!k || k->KingPower() <= 1) return;
        if (engine::Animator* anim = k->anim.Get()) anim->SetInteger("Status", 2);
        StartRoutine(AfterDelay(1, [kingRef] {
            if (KingController* later = kingRef.Get(); later && later->anim) later->anim->SetInteger("Status", 3);
        }));
    }));
    if (newObject) newObject->SetActive(false);
    engine::GameObject* angry = angryParticle.Get();
    if (king && king->KingPower() > 1 && angry) {
        angry->SetActive(true);
        engine::Ref<engine::GameObject> angryRef(angry);
        StartRoutine(AfterDelay(kAngryTime, [angryRef] {
            if (engine::GameObject* a = angryRef.Get()) a->SetActive(false);
        }));
    }
}

}  // namespace game
