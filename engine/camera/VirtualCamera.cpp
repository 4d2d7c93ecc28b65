/*
 * Moves an object after its follow and lookAt targets and offers the result as a camera pose.
 * Enabled records the frame and a sequence number, from which Precedes ranks cameras, and requests
 * a snap. UpdatePose writes position and rotation straight into the object's transform, which Pose
 * reads back, so the lag carries on from wherever the object is.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(VirtualCamera, Component) {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("fieldOfView", &VirtualCamera::fieldOfView);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("lookAt", &VirtualCamera::lookAt);
    t.Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    t.Field("followOffset", &VirtualCamera::followOffset);
    t.Field("offsetInTargetSpace", &VirtualCamera::offsetInTargetSpace);
    t.Field("damping", &VirtualCamera::damping);
    t.Field("lookAtDamping", &VirtualCamera::lookAtDamping);
    t.Method("SnapToTargets", &VirtualCamera::SnapToTargets);
}

namespace {
// Share of the remaining gap closed this frame by a lag with the given time constant.
float Approach(float dt, float timeConstant) {
    // Exponential decay keeps the lag independent of frame rate: with a constant of 0.5 s and a
    // still target, one step of 0.1 s closes 1 - exp(-0.2), about 18% of the gap, and two steps of
    // 0.05 s close the same.
    if (timeConstant <= 0) return 1;
    return 1 - std::exp(-dt / timeConstant);
}
}  // namespace

CameraPose VirtualCamera::Pose() const {
    return {transform().Position(), transform().Rotation(), fieldOfView};
}

bool VirtualCamera::Precedes(const VirtualCamera& a, const VirtualCamera& b) {
    // A camera activated in frame 100 with priority 5 beats one from frame 90 with priority 50.
    if (a.activationFrame_ != b.activationFrame_) return a.activationFrame_ > b.activationFrame_;
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.activationSeq_ > b.activationSeq_;
}

void VirtualCamera::Enabled() {
    activationFrame_ = world().time().FrameCount();
    activationSeq_ = CameraSystem::Of(world()).Add(*this);
    snap_ = true;
}

void VirtualCamera::Disabled() {
    if (auto* s = world().FindSystem<CameraSystem>()) s->Remove(*this);
}

void VirtualCamera::UpdatePose() {
    const float dt = world().time().DeltaTime();
    Transform& self = transform();
    if (GameObject* target = follow.Get()) {
        const Transform& t = target->transform();
        const Vec3 offset = offsetInTargetSpace ? t.Rotation() * followOffset : followOffset;
        const Vec3 wanted = t.Position() + offset;
        const float k = snap_ ? 1 : Approach(dt, damping);
        self.SetPosition(glm::mix(self.Position(), wanted, k));
    }
    if (GameObject* target = lookAt.Get()) {
        // Measured after the follow step, so the aim fits the new position. A point at the camera
        // itself gives no direction, and the rotation is then kept.
        const Vec3 toTarget = target->transform().Position() + lookAtOffset - self.Position();
        if (glm::length(toTarget) > 1e-6f) {
            const Quat wanted = LookRotation(toTarget);
            const float k = snap_ ? 1 : Approach(dt, lookAtDamping);
            self.SetRotation(glm::slerp(self.Rotation(), wanted, k));
        }
    }
    snap_ = false;
}

}  // namespace engine
