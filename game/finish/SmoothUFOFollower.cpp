/*
 * Places the rig once a frame from the target's position, in the late update. Only height is
 * eased; x is fixed at 0 and z follows without lag. Without a target the rig stays put.
 */
#include "game/finish/SmoothUFOFollower.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(SmoothUFOFollower, engine::Component) {
    t.Field("target", &SmoothUFOFollower::target);
    t.Field("Offset", &SmoothUFOFollower::Offset);
    t.Field("heightDamping", &SmoothUFOFollower::heightDamping);
    t.Field("rotationDamping", &SmoothUFOFollower::rotationDamping);
}

void SmoothUFOFollower::LateFrame() {
    if (!target) return;
    const engine::Vec3 followed = target->transform().Position();
    engine::Transform& own = transform();
    // With damping 2 and a frame of 0.02 s, 4% of the remaining height gap closes.
    const float t = heightDamping * time().DeltaTime();
    const float height = own.Position().y + (followed.y + Offset.y - own.Position().y) * t;
    own.SetPosition({0, height, followed.z - Offset.z});
}

}  // namespace game
