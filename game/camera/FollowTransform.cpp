/*
 * Copies a position from one object and a yaw from another each frame, without smoothing; each
 * half is skipped when its object is absent.
 */
#include "game/camera/FollowTransform.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(FollowTransform, engine::Component) {
    t.Field("positionObj", &FollowTransform::positionObj);
    t.Field("rotationObj", &FollowTransform::rotationObj);
}

void FollowTransform::Frame() {
    if (engine::GameObject* p = positionObj.Get()) transform().SetPosition(p->transform().Position());
    if (engine::GameObject* r = rotationObj.Get()) {
        // Pitch and roll are read back first so that only yaw changes.
        const engine::Vec3 own = transform().EulerAngles();
        transform().SetEulerAngles(engine::Vec3(own.x, r->transform().EulerAngles().y, own.z));
    }
}

}  // namespace game
