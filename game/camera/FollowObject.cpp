/*
 * Moves its object in a straight line toward a point below the followed one, with a capped step in
 * the late pass.
 */
#include "game/camera/FollowObject.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(FollowObject, engine::Component) {
    t.Field("following", &FollowObject::following);
    t.Field("interested", &FollowObject::interested);
}

void FollowObject::LateFrame() {
    engine::GameObject* followed = following.Get();
    if (!followed) return;
    const engine::Vec3 at = followed->transform().Position();
    const engine::Vec3 goal(at.x, at.y - kBelow, at.z);
    const engine::Vec3 now = transform().Position();
    const engine::Vec3 gap = goal - now;
    const float length = glm::length(gap);
    // With interested at 1, a gap of 10 is cut by a tenth; a gap within reach lands exactly on the
    // goal.
    transform().SetPosition(length <= interested || length == 0 ? goal : now + gap * (interested / length));
}

}  // namespace game
