/*
 * Wears a prop's health down hit by hit and plays out its breaking once. Started finds the manager
 * that sounds go through and shows the starting health, so a hit before it would be silent. Hit
 * drives the rest: it lowers _health, refreshes the label and, at 0 or below, sets _state, after
 * which Broken() turns further hits away.
 */
#include "game/stackbattle/BreakableOnTheWayController.h"

#include <string>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text3D.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/camera/CamShake.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(BreakableOnTheWayController, engine::Component) {
    t.Field("textLabel3D", &BreakableOnTheWayController::textLabel3D);
    t.Field("_id", &BreakableOnTheWayController::_id);
    t.Field("_health", &BreakableOnTheWayController::_health);
    t.Field("hasGem", &BreakableOnTheWayController::hasGem);
    t.Field("gemYPos", &BreakableOnTheWayController::gemYPos);
    t.Field("hasCoin", &BreakableOnTheWayController::hasCoin);
    t.Field("coinYPos", &BreakableOnTheWayController::coinYPos);
    t.Field("isFinalObject", &BreakableOnTheWayController::isFinalObject);
    t.Field("canTakeDamage", &BreakableOnTheWayController::canTakeDamage);
    t.Field("_connectedGem", &BreakableOnTheWayController::_connectedGem);
    t.Field("_connectedCoin", &BreakableOnTheWayController::_connectedCoin);
    t.Field("rewardThrowForceX", &BreakableOnTheWayController::rewardThrowForceX);
    t.Field("rewardThrowForceY", &BreakableOnTheWayController::rewardThrowForceY);
    t.Field("rewardThrowForceZ", &BreakableOnTheWayController::rewardThrowForceZ);
    t.Method("Hit", &BreakableOnTheWayController::Hit);
}

void BreakableOnTheWayController::Created() {
    _myTransform = &transform();
}

void BreakableOnTheWayController::Started() {
    _gameManager = world().FindFirst<GameManager>();
    ShowHealth_();
    _state = 0;
    _healthStarted = _health;
}

void BreakableOnTheWayController::ShowHealth_() {
    if (engine::Text3D* label = textLabel3D.Get()) label->SetText(std::to_string(_health));
}

void BreakableOnTheWayController::PlaySound_(int id) {
    GameManager* manager = _gameManager.Get();
    if (manager && manager->_makeNoise) manager->_makeNoise->PlaySFX(id);
}

void BreakableOnTheWayController::Hit(int damage) {
    if (Broken()) return;
    // Compared before the subtraction, while _health still holds what was left: 3 damage against 3
    // health is a finishing blow, 2 damage is not.
    const bool finishingBlow = damage == _health;
    _health -= damage;
    if (finishingBlow && hasCoin) PlaySound_(kLastHitSound);
    ShowHealth_();
    if (_health > 0) return;
    _state = 1;
    PlaySound_(kBreakSound);
    // A blow may overshoot, 5 damage on 2 health leaving -3, so the blank text replaces the number
    // ShowHealth_ has just written.
    if (engine::Text3D* label = textLabel3D.Get()) label->SetText("");
    // A gem tied to the prop appears once it breaks.
    if (engine::GameObject* gem = _connectedGem.Get()) gem->SetActive(true);
    if (CamShake* shake = world().FindFirst<CamShake>()) {
        // _time is set before the routine is made, and the routine is started on the shake
        // component, not on this prop.
        shake->_time = kShakeTime;
        shake->StartRoutine(shake->DoShake(kShakeScale, false));
    }
}

}  // namespace game
