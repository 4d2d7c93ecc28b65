/*
 * Sends money to a collector object after a player's touch or a delay. Both starts look up the
 * collector and make the body kinematic, then Frame runs FlyStep_ until arrival switches the
 * object off. The touch start also plays a sound.
 */
#include "game/player/DollarCollect.h"

#include "engine/loop/World.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(DollarCollect, engine::Component) {
    t.Field("_collectType", &DollarCollect::_collectType);
    t.Field("canCollectible", &DollarCollect::canCollectible);
    t.Field("dollarCollectorGO", &DollarCollect::dollarCollectorGO);
    t.Field("isTriggeredWithPlayer", &DollarCollect::isTriggeredWithPlayer);
    t.Field("accelerationSpeed", &DollarCollect::accelerationSpeed);
    t.Field("fly", &DollarCollect::fly);
}

void DollarCollect::Started() {
    _gameManager = world().FindFirst<GameManager>();
}

void DollarCollect::TriggerEnter(engine::Collider& other) {
    // The flag lets several touching colliders start just one flight and one sound.
    if (_collectType != CollectType::WithPlayer || isTriggeredWithPlayer) return;
    if (!other.gameObject().CompareTag("Player")) return;
    isTriggeredWithPlayer = true;
    FindCollector_();
    // A kinematic body is not driven by forces, which would otherwise compete with the positions
    // FlyStep_ sets.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (_gameManager && _gameManager->_makeNoise) _gameManager->_makeNoise->PlaySFX(kMoneySound);
}

void DollarCollect::Frame() {
    if (_collectType == CollectType::WithPlayer && isTriggeredWithPlayer) FlyStep_();
    if (_collectType == CollectType::Automatic && canCollectible) {
        // Cleared before the routine starts, so the next frames do not start another during the
        // wait.
        canCollectible = false;
        StartRoutine(FlyLaterIE());
    }
    if (fly) FlyStep_();
}

engine::Routine DollarCollect::FlyLaterIE() {
    co_await engine::Wait(kAutomaticDelay);
    FindCollector_();
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    fly = true;
}

// Money laid on a course is made before the runner, so where content names no collector it
// flies into the runner's side pocket nearer to it.
void DollarCollect::FindCollector_() {
    // A collector named by content or found earlier is kept.
    if (dollarCollectorGO) return;
    const engine::Vec3 here = transform().Position();
    float nearest = 0;
    for (const char* pocket : {kLeftPocketTag, kRightPocketTag}) {
        engine::GameObject* found = world().FindWithTag(pocket);
        if (!found) continue;
        const float d = glm::length(found->transform().Position() - here);
        // The first pocket found is accepted at whatever distance, because nearest starts at 0 and
        // could not be beaten.
        if (!dollarCollectorGO || d < nearest) {
            dollarCollectorGO = found;
            nearest = d;
        }
    }
}

void DollarCollect::FlyStep_() {
    engine::GameObject* collector = dollarCollectorGO.Get();
    // Without a collector the money stays in place and gains no speed.
    if (!collector) return;
    accelerationSpeed += kAcceleration;
    const engine::Vec3 from = transform().Position();
    const engine::Vec3 to = collector->transform().Position();
    // The share of the remaining distance covered this frame, clamped so a long frame cannot
    // overshoot. From zero acceleration, a first step of 0.02 seconds gives 0.02 * (0.1 + 2.5) =
    // 0.052.
    const float k = engine::Clamp01(time().DeltaTime() * (accelerationSpeed + kBaseSpeed));
    transform().SetPosition(from + (to - from) * k);
    // Money that stayed on the collector would ride along with it for the rest of the level.
    if (glm::length(to - transform().Position()) < kArrivedDistance) gameObject().SetActive(false);
}

}  // namespace game
