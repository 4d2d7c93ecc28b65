/*
 * Turns the runner's first touch into a collected pickup. TriggerEnter filters the touch, marks
 * the pickup taken, sends gems and keys to their keeper, reports the type and position to the
 * runner, and shrinks money away. The keepers and the game manager are looked up in Started, so
 * touches rely on that having run.
 */
#include "game/player/Collector.h"

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TweenRunner.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(Collector, engine::Component) {
    t.Field("_gameManager", &Collector::_gameManager);
    t.Field("_collectType", &Collector::_collectType);
    t.Field("_collectibleType", &Collector::_collectibleType);
    t.Field("gemCollectorGO", &Collector::gemCollectorGO);
    t.Field("keyCollectorGO", &Collector::keyCollectorGO);
    t.Field("isTriggeredWithPlayer", &Collector::isTriggeredWithPlayer);
}

bool Collector::IsRunnerCollider(const engine::GameObject& object) {
    return object.CompareTag("Player") || object.CompareTag("PlayerCollectorColliderLeft") ||
           object.CompareTag("PlayerCollectorColliderRight");
}

// The lookups replace whatever the three references held before. The keepers are found by object
// name, so renaming one in the scene breaks the link.
void Collector::Started() {
    _gameManager = world().FindFirst<GameManager>();
    gemCollectorGO = world().Find(kGemKeeper);
    keyCollectorGO = world().Find(kKeyKeeper);
}

void Collector::TriggerEnter(engine::Collider& other) {
    if (_collectType != CollectType::WithPlayer || isTriggeredWithPlayer) return;
    engine::GameObject& toucher = other.gameObject();
    if (!IsRunnerCollider(toucher)) return;
    // Set before any effect, so the runner's body and its left and right collector colliders
    // cannot each collect the same pickup.
    isTriggeredWithPlayer = true;
    // A kinematic body is no longer driven by forces or gravity, which would otherwise compete
    // with the tweens that move the pickup.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;

    MakeNoiseZuvo* noise = _gameManager ? _gameManager->_makeNoise.Get() : nullptr;
    if (_collectibleType == CollectibleType::Key) {
        GoToKeeper_(keyCollectorGO.Get());
        if (noise) noise->PlaySFX(kKeySound);
    } else if (_collectibleType == CollectibleType::Gem) {
        GoToKeeper_(gemCollectorGO.Get());
        if (noise) noise->PlaySFX(kGemSound);
    }
    // The collector colliders are children of the runner.
    if (auto* runner = toucher.GetComponentInParent<ZuvoPlayerController>())
        runner->Collect(_collectibleType, transform().Position());
    // Money has gone into the runner's count or chain; left standing it would look untaken.
    if (_collectibleType == CollectibleType::Coin || _collectibleType == CollectibleType::Dollar) {
        engine::GameObject* self = &gameObject();
        // Money shrinks in half the keeper time, 0.35 / 2 = 0.175 seconds, and is switched off
        // only when the tween completes, so the shrinking stays visible.
        world().tweens().Scale(transform(), engine::Vec3(0), kIntoKeeperSeconds / 2).OnComplete([self] {
            self->SetActive(false);
        });
    }
}

// A missing keeper skips only the flight; the sound and the runner's Collect call still follow.
void Collector::GoToKeeper_(engine::GameObject* keeper) {
    if (!keeper) return;
    transform().SetParent(&keeper->transform(), true);
    // Riding along at the spot where it was touched would leave it floating beside the runner.
    world().tweens().MoveLocal(transform(), engine::Vec3(0), kIntoKeeperSeconds);
    // Runs for the same time as the move, so the pickup reaches zero size just as it arrives at
    // the keeper's origin.
    world().tweens().Scale(transform(), engine::Vec3(0), kIntoKeeperSeconds);
}

}  // namespace game
