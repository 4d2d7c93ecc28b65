/*
 * Publishes one scene-filled registry through a static reference: Created claims the slot and
 * Instance reads it. The rest binds the scene's fields by name.
 */
#include "game/stackbattle/ObjectManager.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(ObjectManager, engine::Component) {
    t.Field("orthoCamera", &ObjectManager::orthoCamera);
    t.Field("playerParent", &ObjectManager::playerParent);
    t.Field("enemyObject", &ObjectManager::enemyObject);
    t.Field("cameraMovement", &ObjectManager::cameraMovement);
    t.Field("kingObject", &ObjectManager::kingObject);
    t.Field("angryParticle", &ObjectManager::angryParticle);
    t.Field("punchParticle", &ObjectManager::punchParticle);
    t.Field("cryParticle", &ObjectManager::cryParticle);
    t.Field("scoreObject", &ObjectManager::scoreObject);
    t.Field("collectibleObject", &ObjectManager::collectibleObject);
    t.Field("finishObject", &ObjectManager::finishObject);
    t.Field("finishPosTransform", &ObjectManager::finishPosTransform);
    t.Field("stackRightObject", &ObjectManager::stackRightObject);
    t.Field("tapToShootObject", &ObjectManager::tapToShootObject);
    t.Field("hexMaterial", &ObjectManager::hexMaterial);
}

namespace {
engine::Ref<ObjectManager>& Registered() {
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are set up.
    static engine::Ref<ObjectManager> instance;
    return instance;
}
}  // namespace

ObjectManager* ObjectManager::Instance() {
    return Registered().Get();
}

// The first live registry keeps the slot; a second one created beside it changes nothing, and
// Instance goes on returning the first.
void ObjectManager::Created() {
    // A registry destroyed with the previous level's scene reads as absent.
    if (!Instance()) Registered() = this;
}

}  // namespace game
