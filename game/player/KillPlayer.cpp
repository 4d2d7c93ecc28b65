/*
 * Smashes the runner on contact. The tag check lets everything but the player pass silently, and
 * the component lookup then finds the runner to call.
 */
#include "game/player/KillPlayer.h"

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(KillPlayer, engine::Component) {}

// Keeps no record of earlier touches, so each new entry calls PlayerSmash again.
void KillPlayer::TriggerEnter(engine::Collider& other) {
    engine::GameObject& toucher = other.gameObject();
    if (!toucher.CompareTag("Player")) return;
    // The tag alone does not prove that a runner is there, hence the check before the call.
    auto* runner = toucher.GetComponent<ZuvoPlayerController>();
    if (!runner) {
        // A "Player" collider without the runner on it is a level-building error.
        world().services().log().Log("KillPlayer: \"Player\" collider without a runner: " + toucher.Path());
        return;
    }
    runner->PlayerSmash();
}

}  // namespace game
