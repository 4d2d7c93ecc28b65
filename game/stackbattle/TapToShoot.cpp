#include "game/stackbattle/TapToShoot.h"

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/ObjectManager.h"
#include "game/stackbattle/StackControlRight.h"

namespace game {

ZUVO_COMPONENT(TapToShoot, engine::Component) {
    t.Field("swipe", &TapToShoot::swipe);
    t.Field("wait", &TapToShoot::wait);
}

// Found as soon as the area is shown: a finger already waiting can press it before its start.
void TapToShoot::Created() {
    Started();
}

void TapToShoot::Started() {
    gameManager = GameManagerHelper::Instance();
    ObjectManager* registry = ObjectManager::Instance();
    if (engine::GameObject* right = registry ? registry->StackRightObject() : nullptr)
        stackControlRight = right->GetComponent<StackControlRight>();
}

void TapToShoot::Enabled() {
    heldSinceShown_ = HeldHere_();
    if (heldSinceShown_) Press_();
}

// The interface saw that press begin elsewhere, so it will not tell this area of its release.
void TapToShoot::Frame() {
    if (!heldSinceShown_) return;
    const engine::Input& in = world().input();
    if (in.FingerIsDown(0, engine::PressView::All) || in.MouseButtonHeld(engine::PressView::All)) return;
    heldSinceShown_ = false;
    Release_();
}

bool TapToShoot::HeldHere_() const {
    const engine::Input& in = world().input();
    engine::Vec2 at = in.PointerPosition();
    bool held = in.MouseButtonHeld(engine::PressView::All);
    for (const engine::Finger& f : in.Fingers(engine::PressView::All))
        if (f.id == 0 && f.phase != engine::FingerPhase::Up) {
            at = f.position;
            held = true;
        }
    return held && world().events().PressTargetAt(at) == &gameObject();
}

void TapToShoot::PointerDown(const engine::PointerEvent&) {
    heldSinceShown_ = false;
    Press_();
}

void TapToShoot::PointerUp(const engine::PointerEvent&) {
    Release_();
}

void TapToShoot::Press_() {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || helper->Status() == GameStatus::Finish) return;
    // The stop of an earlier release must not cut this press short.
    StopRoutine(stopping_);
    helper->SetStatus(GameStatus::Shoot);
    if (!wait) StartRoutine(HandleItMe());
}

void TapToShoot::Release_() {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || helper->Status() == GameStatus::Finish) return;
    StopRoutine(stopping_);
    stopping_ = StartRoutine(StopShootingIE());
}

engine::Routine TapToShoot::HandleItMe() {
    wait = true;
    if (StackControlRight* right = stackControlRight.Get()) right->ShootScale();
    co_await engine::Wait(kWaveGuard);
    wait = false;
}

engine::Routine TapToShoot::StopShootingIE() {
    co_await engine::Wait(kStopDelay);
    GameManagerHelper* helper = gameManager.Get();
    // A tower that fell meanwhile keeps the finale over.
    if (helper && helper->Status() != GameStatus::Finish) helper->SetStatus(GameStatus::Idle);
}

}  // namespace game
