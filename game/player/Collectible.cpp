/*
 * Lets the first collider not tagged Bullet take the pickup, which is then destroyed.
 */
#include "game/player/Collectible.h"

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/player/ICollectible.h"

namespace game {

ZUVO_COMPONENT(Collectible, engine::Component) {}

void Collectible::TriggerEnter(engine::Collider& other) {
    if (taken_ || other.gameObject().CompareTag("Bullet")) return;
    taken_ = true;
    world().Destroy(gameObject());
    // Only the touching object itself is searched; one without an ICollectible still uses up the
    // pickup.
    if (ICollectible* collector = other.gameObject().GetComponent<ICollectible>())
        collector->CollectibleCrash();
}

}  // namespace game
