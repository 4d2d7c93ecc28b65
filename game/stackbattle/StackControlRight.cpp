/*
 * Merges the two columns into the finale's row, lines it up and makes it pulse. SendHexToCenter
 * waits, TotalHexOrder fills totalHexList from both columns, and TotalListOrderIE moves the row,
 * shows the caption and calls ShootScale. The order in totalHexList decides both a soldier's place
 * in line and when the wave reaches it. The wave is a routine held in wave_ that starts its
 * successor as long as the status is still Shoot.
 */
#include "game/stackbattle/StackControlRight.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/ObjectManager.h"

namespace game {

ZUVO_COMPONENT(StackControlRight, BaseStackControl) {
    t.Field("totalHexList", &StackControlRight::totalHexList);
    t.Method("TotalHexOrder", &StackControlRight::TotalHexOrder);
    t.Method("ShootScale", &StackControlRight::ShootScale);
}

void StackControlRight::SendHexToCenter() {
    StartRoutine(AfterIE(kRowDelay, [this] { TotalHexOrder(); }));
}

// The fuller column (the left one on a tie) leads; the other joins in once the leader's extra
// soldiers are in, alternating after that. The bounds leave some soldiers of nearly equal
// columns out of the row.
void StackControlRight::TotalHexOrder() {
    BaseStackControl* left = Other();
    if (!left) left = this;
    const bool leftLeads = left->SoldierCount() >= SoldierCount();
    const auto& a = leftLeads ? left->MainStackList() : MainStackList();
    const auto& b = leftLeads ? MainStackList() : left->MainStackList();
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    const int bound = na + nb + (leftLeads ? 3 : 2);
    int ai = 0, bi = 0;
    for (int k = 0; k < bound; ++k) {
        // Once the leader runs out nothing more is added, whatever the other column still holds.
        // Leader 5 and other 2 give a0 a1 b0 a2 b1 a3 a4, but 3 and 3 give a0 a1 a2 b0, leaving b1
        // and b2 out.
        if (ai >= na) continue;
        if (k % 2 == 0 || k > nb + 1) totalHexList.push_back(a[static_cast<size_t>(ai++)]);
        if (k > nb && bi < nb) totalHexList.push_back(b[static_cast<size_t>(bi++)]);
    }
    TotalListOrder();

    // Each setter reads the position afresh and changes one coordinate, so the two tweens can run
    // together without undoing each other. The hand ends at world x 0.3 and local y 0.15.
    StartRoutine(AfterIE(1, [this] {
        engine::GameObject* hand = rightHandObject.Get();
        if (!hand) return;
        engine::Transform& t = hand->transform();
        auto& tweens = world().tweens();
        tweens
            .To([&t] { return t.Position().x; },
                [&t](float x) {
                    engine::Vec3 p = t.Position();
                    p.x = x;
                    t.SetPosition(p);
                },
                0.3f, 0.5f)
            .SetTarget(*hand);
        tweens
            .To([&t] { return t.LocalPosition().y; },
                [&t](float y) {
                    engine::Vec3 p = t.LocalPosition();
                    p.y = y;
                    t.SetLocalPosition(p);
                },
                0.15f, 0.5f)
            .SetTarget(*hand);
    }));
}

void StackControlRight::TotalListOrder() {
    StartRoutine(TotalListOrderIE());
}

// The start point is read after 0.3 s, the soldiers set off at 0.8 s and the caption appears at
// 1.3 s, since kCaptionDelay counts from the reading of the start point and not from the move.
engine::Routine StackControlRight::TotalListOrderIE() {
    co_await engine::Wait(kLineUpDelay);
    ObjectManager* registry = objectManager.Get();
    engine::GameObject* spot = registry ? registry->FinishPosTransform() : nullptr;
    const engine::Vec3 start = spot ? spot->transform().Position() : transform().Position();
    co_await engine::Wait(kMoveDelay);
    for (size_t i = 0; i < totalHexList.size(); ++i) {
        engine::GameObject* soldier = totalHexList[i].Get();
        // A soldier that is gone leaves a gap, because the offset follows the list index: index 2
        // stands 3 units along z either way.
        if (!soldier) continue;
        world()
            .tweens()
            .Move(soldier->transform(), start + engine::Vec3(0, 0, kRowSpacing * static_cast<float>(i)),
                  kMoveTime)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::TweenUpdate::PhysicsStep);
    }
    co_await engine::Wait(kCaptionDelay - kMoveDelay);
    engine::GameObject* caption = registry ? registry->TapToShootObject() : nullptr;
    if (caption) {
        caption->SetActive(true);
        ScaleTapToShootText(caption);
    }
    ShootScale();
}

// Takes the caption's present scale as the resting size, so call it once, while the caption is not
// pulsing.
void StackControlRight::ScaleTapToShootText(engine::GameObject* newObject) {
    if (!newObject) return;
    PulseCaption_(engine::Ref<engine::GameObject>(newObject), newObject->transform().LocalScale());
}

// Grows by half and back, for as long as the caption exists.
void StackControlRight::PulseCaption_(engine::Ref<engine::GameObject> caption, engine::Vec3 base) {
    if (!caption) return;
    auto& tweens = world().tweens();
    // Both halves are computed from the same base, so the size does not drift: 1 grows to 1.5 and
    // returns to 1. The caption is checked again at each step because it may be destroyed between
    // them.
    tweens.Scale(caption->transform(), engine::Vec3(base.x * 1.5f, base.y * 1.5f, 0), 0.5f)
        .OnComplete([this, caption, base] {
            if (!caption) return;
            world()
                .tweens()
                .Scale(caption->transform(), engine::Vec3(base.x, base.y, 0), 0.5f)
                .OnComplete([this, caption, base] { PulseCaption_(caption, base); });
        });
}

void StackControlRight::ShootScale() {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || helper->Status() != GameStatus::Shoot) return;
    // One wave at a time: a press during a wave must not start a second one beside it.
    if (wave_.IsRunning()) return;
    wave_ = StartRoutine(ShootWaveIE());
}

engine::Routine StackControlRight::ShootWaveIE() {
    const size_t n = totalHexList.size();
    // An empty row would otherwise start its successor below without any wait in between.
    if (n == 0) co_return;
    const float step = n <= 6 ? 0.02f : 0.01f;
    float waited = 0;
    for (size_t i = 0; i < n; ++i) {
        // Due times count from the start of the wave, so each wait is only the difference to the
        // previous one. Six soldiers pulse 0.12 s apart, the last at 0.9 s; ten pulse 0.1 s apart,
        // the last at 1.2 s.
        const float due = static_cast<float>(n) * step * static_cast<float>(i) + 0.3f;
        co_await engine::Wait(due - waited);
        waited = due;
        if (engine::GameObject* soldier = totalHexList[i].Get()) {
            engine::Ref<engine::GameObject> ref(soldier);
            // Pulses start from the soldier's normal size, so overlapping ones never add up.
            world().tweens().Scale(soldier->transform(), startScale * 1.5f, 0.03f).OnComplete([this, ref] {
                if (ref) world().tweens().Scale(ref->transform(), startScale, 0.3f);
            });
        }
    }
    GameManagerHelper* helper = gameManager.Get();
    // Started directly, as ShootScale would refuse while this routine is still running. The status
    // is read only here, so a wave under way finishes after the finger lifts.
    if (helper && helper->Status() == GameStatus::Shoot) wave_ = StartRoutine(ShootWaveIE());
}

}  // namespace game
