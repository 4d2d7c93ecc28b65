/*
 * Eases its object on each physics step toward a point behind and above the player; without a
 * player it holds still.
 */
#include "game/camera/VehicleCamFollow.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(VehicleCamFollow, engine::Component) {
    t.Field("_player", &VehicleCamFollow::_player);
    t.Field("_camLookAt", &VehicleCamFollow::_camLookAt);
    t.Field("_cameraTransform", &VehicleCamFollow::_cameraTransform);
    t.Field("_distanceToTarget", &VehicleCamFollow::_distanceToTarget);
    t.Field("_heightOffset", &VehicleCamFollow::_heightOffset);
    t.Field("_damp", &VehicleCamFollow::_damp);
}

void VehicleCamFollow::PhysicsStep() {
    engine::GameObject* player = _player.Get();
    if (!player) return;
    const engine::Vec3 p = player->transform().Position();
    // With the default offsets, a player at (4, 0, 100) gives a goal of (2, 4, 92).
    const engine::Vec3 goal(p.x * 0.5f, p.y + _heightOffset, p.z - _distanceToTarget);
    const engine::Vec3 now = transform().Position();
    // At damp 5, a step of 0.02 seconds closes a tenth of the gap; the clamp stops long steps from
    // overshooting.
    const float k = std::clamp(time().FixedDeltaTime() * _damp, 0.0f, 1.0f);
    transform().SetPosition(now + (goal - now) * k);
}

}  // namespace game
