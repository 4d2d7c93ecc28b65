/*
 * Passes doorIsPlus to the IDoor of whatever enters the trigger; an object without that interface
 * goes through with no effect.
 */
#include "game/player/DoorCollider.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDoor.h"

namespace game {

ZUVO_COMPONENT(DoorCollider, engine::Component) {
    t.Field("doorIsPlus", &DoorCollider::doorIsPlus);
}

void DoorCollider::TriggerEnter(engine::Collider& other) {
    if (auto* door = other.gameObject().GetComponent<IDoor>()) door->DoorCrash(doorIsPlus);
}

}  // namespace game
