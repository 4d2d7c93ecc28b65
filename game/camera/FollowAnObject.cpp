/*
 * Snaps its object each frame to the followed object's y and z with x held at 0; without a
 * followed object it stays put.
 */
#include "game/camera/FollowAnObject.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(FollowAnObject, engine::Component) {
    t.Field("followObject", &FollowAnObject::followObject);
}

void FollowAnObject::Frame() {
    engine::GameObject* followed = followObject.Get();
    if (!followed) return;
    const engine::Vec3 at = followed->transform().Position();
    transform().SetPosition(engine::Vec3(0, at.y, at.z));
}

}  // namespace game
