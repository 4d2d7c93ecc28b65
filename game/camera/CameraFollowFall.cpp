// The follow rig during a fall into a pit or the water.

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraMath.h"

namespace game {

namespace {

// The aim follows the body this far under the surface and no further, so a body deep down does
// not turn the camera straight down; it is taken at about the body's middle.
constexpr float kFallLookDepth = 2, kFallLookHeight = 0.5f;
// How quickly the camera turns to the runner, in shares of the remaining turn per second.
constexpr float kFallTurnRate = 6;

}  // namespace

void CameraFollow::FollowFall() {
    if (followingFall_) return;
    engine::Transform* player = PlayerTransform_();
    if (!player) return;
    followingFall_ = true;
    fallSurface_ = player->Position().y;
}

void CameraFollow::LookDownAtFall_(const engine::Vec3& p) {
    engine::Camera* camera = _camera.Get();
    if (!camera || StillMode_()) return;
    engine::Transform& lens = camera->transform();
    const engine::Vec3 aim(p.x, std::max(p.y, fallSurface_ - kFallLookDepth) + kFallLookHeight, p.z);
    const engine::Vec3 to = aim - lens.Position();
    if (glm::length(to) < 1e-3f) return;
    const float k = engine::Clamp01(time().DeltaTime() * kFallTurnRate);
    lens.SetRotation(NlerpRotation(lens.Rotation(), engine::LookRotation(to), k));
}

}  // namespace game
