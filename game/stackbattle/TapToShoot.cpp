#include "game/stackbattle/TapToShoot.h"

#include "engine/reflect/Reflect.h"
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

void TapToShoot::PointerDown(const engine::PointerEvent&) {
    GameManagerHelper* helper = gameManager.Get();
    if (!helper || helper->Status() == GameStatus::Finish) return;
    // The stop of an earlier release must not cut this press short.
    StopRoutine(stopping_);
    helper->SetStatus(GameStatus::Shoot);
    if (!wait) StartRoutine(HandleItMe());
}

void TapToShoot::PointerUp(const engine::PointerEvent&) {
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
