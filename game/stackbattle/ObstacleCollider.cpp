/*
 * Counts a numbered block down as bullets hit it and pays out soldiers when it falls. Bullets and
 * trigger contacts both end up in Touched_, which lowers the number, updates the look and passes
 * the contact on to the king or a hand. At 0 it calls ShotDown_, which rewards the column on the
 * block's side and, for a finish block, starts the finish line. Started records the starting
 * number and the scale per point, and the halfway mark, the shrinking and the reward are all
 * worked out from those.
 */
#include "game/stackbattle/ObstacleCollider.h"

#include <cmath>
#include <string>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text3D.h"
#include "game/audio/VibrationController.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/FinishLineCollider.h"
#include "game/player/IHandCollider.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/stackbattle/AfterDelay.h"
#include "game/stackbattle/HitFlash.h"
#include "game/stackbattle/IObstacle.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"
#include "game/stackbattle/StackInfoPlayerParent.h"

namespace game {

ZUVO_COMPONENT(ObstacleCollider, engine::Component) {
    t.Field("index", &ObstacleCollider::index);
    t.Field("textMesh", &ObstacleCollider::textMesh);
    t.Field("isBoos", &ObstacleCollider::isBoos);
    t.Field("isFinishObstacle", &ObstacleCollider::isFinishObstacle);
    t.Field("scaleMovingValue", &ObstacleCollider::scaleMovingValue);
    t.Field("_gameManagerZuvo", &ObstacleCollider::_gameManagerZuvo);
    t.Method("BoosMove", &ObstacleCollider::BoosMove);
}

namespace {
const engine::Color kHalfWayRed(165 / 255.0f, 25 / 255.0f, 15 / 255.0f, 1);
}

// A tenth of the starting number, rounded up: 25 gives 3, 11 gives 2, and 1 still gives 1.
int ObstacleCollider::RewardFor(int startNumber) {
    return static_cast<int>(std::ceil(static_cast<float>(startNumber) * 0.1f));
}

void ObstacleCollider::Started() {
    if (!textMesh) textMesh = gameObject().GetComponentInChildren<engine::Text3D>();
    ShowIndex_();
    gameManager = GameManagerHelper::Instance();
    objectManager = ObjectManager::Instance();
    ObjectManager* registry = objectManager.Get();
    // The squad object is the way to both columns when ShotDown_ pays the reward.
    if (engine::GameObject* squad = registry ? registry->PlayerParent() : nullptr)
        stackInfoPlayerParent = squad->GetComponent<StackInfoPlayerParent>();
    // Kept because index itself counts down, while the halfway point and the reward depend on
    // where it began.
    defaultIndexCount = index;
    // Scale per point: a block of scale 2 starting at 40 gets 0.05. A start of 0 would divide by
    // zero, so it gets 0 instead.
    scaleHelper = index != 0 ? transform().LocalScale().x / static_cast<float>(index) : 0;
    if (engine::GameObject* boss = registry ? registry->EnemyObject() : nullptr) {
        engine::Transform* bossParent = boss->transform().Parent();
        // The finish line is looked up as the second child of the boss's parent, so the order of
        // those children matters.
        if (bossParent && bossParent->ChildCount() > 1)
            finishLineCollider = bossParent->GetChild(1)->gameObject().GetComponent<FinishLineCollider>();
    }
    if (engine::GameObject* king = registry ? registry->KingObject() : nullptr)
        kingController = king->GetComponent<KingController>();
    if (!_gameManagerZuvo) _gameManagerZuvo = world().FindFirst<GameManager>();
}

void ObstacleCollider::ShowIndex_() {
    if (engine::Text3D* label = textMesh.Get()) label->SetText(std::to_string(index));
}

void ObstacleCollider::BulletHit(engine::GameObject& bullet) {
    Touched_(bullet);
}

void ObstacleCollider::TriggerEnter(engine::Collider& other) {
    Touched_(other.gameObject());
}

void ObstacleCollider::Touched_(engine::GameObject& o) {
    // Several contacts can arrive around the moment the block falls; this keeps the reward from
    // being paid twice.
    if (shotDown_) return;
    // Sampled before this contact starts a tween, so the tests below see the size the block has
    // now, not the one it is shrinking to.
    scaleValueX = transform().LocalScale().x;
    // Other contacts leave the number alone but still go through the checks below.
    if (o.CompareTag("Bullet")) --index;

    // Odd starts turn at the upper half.
    const float half = static_cast<float>(defaultIndexCount) * 0.5f;
    // From 10 the mark falls at 5. From 7 the half is 3.5, which no whole number equals, so the
    // second test catches 4.
    if (static_cast<float>(index) == half || static_cast<float>(index) == half + 0.5f) MarkHalfWay_();

    // Shrinks in steps, not on every hit, down to the size that matches the remaining number. In
    // the example of 0.05 per point, 31 left gives a scale of 1.55. At or below kShrinkFloor no
    // further shrinking is started.
    if (isBoos && index % kShrinkEvery == 1) {
        if (scaleValueX > kShrinkFloor)
            world()
                .tweens()
                .Scale(transform(), engine::Vec3(scaleHelper * static_cast<float>(index)), kShrinkTime)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::TweenUpdate::PhysicsStep);
        // The flag makes this automatic slide start once, although the block stays below the
        // threshold afterwards.
        if (scaleValueX < scaleMovingValue && !isBoosAcitve) {
            BoosMove();
            isBoosAcitve = true;
        }
    }

    const bool hand = o.CompareTag("Hand");
    // Tested before the kind of contact matters, so a hand touching a block at 0 fells it too.
    if (index <= 0) {
        ShotDown_();
    } else if (!hand) {
        ShowIndex_();
        if (IObstacle* bullet = o.GetComponent<IObstacle>()) bullet->CrashObstacle();
        if (HitFlash* flash = o.CompareTag("Bullet") ? GetComponent<HitFlash>() : nullptr) flash->Play();
    }
    // A soldier running into the block costs the king one point, even when that same contact fells
    // it.
    if (!hand && o.CompareTag("Soldier"))
        if (KingController* king = kingController.Get()) king->UpdateKingPowerNewSoldier(false);
    // A block is swallowed once, however many hands it brushes on its way in.
    if (IHandCollider* handCollider = o.GetComponent<IHandCollider>(); handCollider && !reachedHand_ && index > 0) {
        reachedHand_ = true;
        handCollider->CrashHand(&gameObject(), index);
    }
}

void ObstacleCollider::MarkHalfWay_() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Material> own = renderer ? renderer->material() : nullptr;
    if (!own) return;
    own->EnableKeyword("_EMISSION");
    // The glow changes at once, while the base color follows over one second. The lambdas hold the
    // material by shared pointer, so it lasts as long as the tween.
    own->SetColor("_EmissionColor", kHalfWayRed);
    own->emissionColor = kHalfWayRed;
    world().tweens().ColorTo(
        *renderer, [own] { return own->color; }, [own](engine::Color c) { own->color = c; }, kHalfWayRed, 1);
}

void ObstacleCollider::ShotDown_() {
    // Set first, so any contact caused by the steps below returns early from Touched_.
    shotDown_ = true;
    ShowIndex_();
    StackInfoPlayerParent* squad = stackInfoPlayerParent.Get();
    BaseStackControl* column = nullptr;
    if (squad) {
        // A block at exactly x = 0 rewards the left column.
        if (transform().Position().x > 0)
            column = squad->StackControlRight();
        else
            column = squad->StackControlLeft();
    }
    // Paid while the block is still active, since it is passed along with each new soldier. A
    // start of 42 gives 5 of them.
    if (column)
        for (int k = RewardFor(defaultIndexCount); k > 0; --k) column->GetNewSoldier(&gameObject());
    gameObject().SetActive(false);
    GameManager* manager = _gameManagerZuvo.Get();
    if (manager && manager->_zuvoPrefab && manager->_zuvoPrefab->vibrationController)
        manager->_zuvoPrefab->vibrationController->Vibrate(engine::HapticPreset::Failure);
    // The block is gone by then, so the finish line runs the wait itself.
    if (FinishLineCollider* finish = finishLineCollider.Get(); finish && isFinishObstacle) {
        engine::Ref<FinishLineCollider> finishRef(finish);
        finish->StartRoutine(AfterDelay(kFinishDelay, [finishRef] {
            if (FinishLineCollider* line = finishRef.Get()) line->FinishLineTrigger();
        }));
    }
}

void ObstacleCollider::BoosMove() {
    // Heads for the opposite side: a block at negative x slides to +kSlideX, any other to
    // -kSlideX. The side is judged in world space, but the slide runs on the local x.
    const float toX = transform().Position().x < 0 ? kSlideX : -kSlideX;
    slideToX_ = toX;
    engine::Transform& t = transform();
    world()
        .tweens()
        .To([&t] { return t.LocalPosition().x; },
            [&t](float x) {
                // Reads the position afresh at each step and replaces x alone, so movement along y
                // and z during the slide is kept.
                engine::Vec3 p = t.LocalPosition();
                p.x = x;
                t.SetLocalPosition(p);
            },
            toX, kSlideTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::PhysicsStep)
        .SetTarget(gameObject());
}

}  // namespace game
