/*
 * Watches one UFO's trigger contacts and takes it out of the flight. A valid hit reports to
 * X1X2GameController, breaks the target and calls Die, which the controller also calls at the
 * lane's end. Die starts a delayed routine that updates the flock and then lets physics take over
 * the body.
 */
#include "game/finish/UFOCollisionChecker.h"

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Layers.h"
#include "engine/services/Services.h"
#include "game/finish/X1X2GameController.h"
#include "game/finish/X1X2Target.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(UFOCollisionChecker, engine::Component) {
    t.Field("_myTransform", &UFOCollisionChecker::_myTransform);
    t.Field("_gameManager", &UFOCollisionChecker::_gameManager);
    t.Field("_X1X2GameController", &UFOCollisionChecker::_X1X2GameController);
    t.Field("rb", &UFOCollisionChecker::rb);
    t.Method("Die", &UFOCollisionChecker::Die);
}

void UFOCollisionChecker::Started() {
    _myTransform = &gameObject();
    if (!_gameManager) _gameManager = world().FindFirst<GameManager>();
    if (!_X1X2GameController) _X1X2GameController = world().FindFirst<X1X2GameController>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void UFOCollisionChecker::TriggerEnter(engine::Collider& other) {
    engine::GameObject& target = other.gameObject();
    if (leaving_ || !target.CompareTag(kTargetTag) ||
        target.Layer() != engine::Layers::NameToLayer(kTargetLayer))
        return;
    auto* breakable = target.GetComponent<X1X2Target>();
    // A target already broken by another UFO is ignored, so it can't raise the multiplier twice or
    // cost a second UFO.
    if (breakable && breakable->broken) return;
    world().services().log().Log("Değdi");
    if (_X1X2GameController) _X1X2GameController->ShowNextMultiplier();
    if (breakable) breakable->Break();
    Die();
}

void UFOCollisionChecker::Die() {
    if (leaving_) return;
    // Set before the delay begins, so further contacts or calls to Die during the wait do nothing.
    leaving_ = true;
    StartRoutine(DieIE());
}

engine::Routine UFOCollisionChecker::DieIE() {
    co_await engine::Wait(kLeaveDelay);
    if (X1X2GameController* flock = _X1X2GameController.Get()) {
        // Removal has to come first: ChangeFollowedUFO reads the list to choose the next UFO or to
        // end the stage, and would otherwise still count this one.
        flock->RemoveUFO(gameObject());
        flock->ChangeFollowedUFO();
    }
    if (engine::Rigidbody* body = rb.Get()) {
        // A kinematic body ignores velocity and gravity, so this is cleared before the speeds are
        // set.
        body->isKinematic = false;
        body->useGravity = true;
        // A little spin and lift, so it tumbles out of the flock rather than dropping flat.
        engine::Random& random = world().random();
        body->velocity = {random.Range(-2.0f, 2.0f), 3, 20};
        body->angularVelocity = {random.Range(-6.0f, 6.0f), random.Range(-3.0f, 3.0f),
                                 random.Range(-6.0f, 6.0f)};
    }
}

}  // namespace game
