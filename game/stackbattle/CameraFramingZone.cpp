/*
 * Hands one camera framing over when an object tagged Player enters the zone's trigger. The battle
 * camera is looked up at that moment, through the ObjectManager and the rig object it holds, so
 * the zone keeps no link to it.
 */
#include "game/stackbattle/CameraFramingZone.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraMovement.h"
#include "game/stackbattle/ObjectManager.h"

namespace game {

ZUVO_COMPONENT(CameraFramingZone, engine::Component) {
    t.Field("offset", &CameraFramingZone::offset);
    t.Field("rotation", &CameraFramingZone::rotation);
    t.Field("fieldOfView", &CameraFramingZone::fieldOfView);
    t.Field("blendTime", &CameraFramingZone::blendTime);
}

void CameraFramingZone::TriggerEnter(engine::Collider& other) {
    if (used || !other.gameObject().CompareTag("Player")) return;
    ObjectManager* registry = ObjectManager::Instance();
    engine::GameObject* rig = registry ? registry->CameraMovement() : nullptr;
    CameraMovement* camera = rig ? rig->GetComponent<CameraMovement>() : nullptr;
    if (!camera) return;
    // Spent only once a camera was found, so an entry without one leaves the zone ready.
    used = true;
    camera->Reframe(offset, rotation, fieldOfView, blendTime);
}

}  // namespace game
