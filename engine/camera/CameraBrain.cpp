/*
 * Drives the object's transform and its Camera's field of view from the winning virtual camera.
 * Each UpdateCamera picks a winner, starts a blend or a cut if it changed, then mixes the source
 * pose with the winner's pose and writes the result. That written result is also state: the next
 * blend starts by reading it back. It relies on the virtual cameras having updated their poses
 * earlier in the same frame.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(CameraBrain, Component) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend);
    t.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

void CameraBrain::Enabled() {
    // Coming back after a pause in driving: take the live camera as it is.
    driving_ = false;
    blending_ = false;
    CameraSystem::Of(world()).Add(*this);
}

void CameraBrain::Disabled() {
    if (auto* s = world().FindSystem<CameraSystem>()) s->Remove(*this);
}

float CameraBrain::BlendWeight() const {
    if (!blending_) return 1;
    // The division needs a positive duration, which holds because a blend only starts when
    // defaultBlend is not a cut.
    return blend_.Weight(elapsed_ / blend_.duration);
}

VirtualCamera* CameraBrain::Choose() const {
    auto* system = world().FindSystem<CameraSystem>();
    if (!system) return nullptr;
    VirtualCamera* best = nullptr;
    // Precedes falls back to unique activation numbers, so the winner does not depend on list
    // order.
    for (VirtualCamera* v : system->VirtualCameras())
        if (!best || VirtualCamera::Precedes(*v, *best)) best = v;
    return best;
}

CameraPose CameraBrain::CurrentOutput(const Camera* camera) const {
    return {transform().Position(), transform().Rotation(), camera ? camera->fieldOfView : 60.0f};
}

void CameraBrain::UpdateCamera() {
    Camera* camera = GetComponent<Camera>();
    VirtualCamera* best = Choose();
    const float dt = ignoreTimeScale ? time().UnscaledDeltaTime() : time().DeltaTime();

    // This must run before the transform is written below, since CurrentOutput has to read what
    // was shown last frame.
    if (best != active_.Get()) {
        VirtualCamera* previous = active_.Get();
        // Blends need a view to start from: with no virtual camera last frame, cut.
        if (!driving_ || defaultBlend.IsCut()) {
            blending_ = false;
        } else {
            // Start from what the camera shows now, which may itself be mid-blend; a source that
            // is still live and not blending keeps being followed.
            fromPose_ = CurrentOutput(camera);
            from_ = (!blending_ && previous && previous->IsActiveAndEnabled()) ? previous : nullptr;
            // The blend works on a copy, so editing defaultBlend midway does not disturb the one
            // under way.
            blend_ = defaultBlend;
            elapsed_ = 0;
            blending_ = true;
        }
        active_ = best;
    }

    VirtualCamera* live = active_.Get();
    if (!live) {
        // With nothing to follow, the camera stays where it is, and clearing driving_ makes the
        // next virtual camera cut in.
        blending_ = false;
        driving_ = false;
        return;
    }

    CameraPose out = live->Pose();
    if (blending_) {
        // Time is added in the frame the blend starts too: with dt = 0.5 and a duration of 2, the
        // first blended frame is already at fraction 0.25.
        elapsed_ += dt;
        if (elapsed_ >= blend_.duration) {
            blending_ = false;
            from_ = nullptr;
        } else {
            VirtualCamera* source = from_.Get();
            const CameraPose from = (source && source->IsActiveAndEnabled()) ? source->Pose() : fromPose_;
            const float w = blend_.Weight(elapsed_ / blend_.duration);
            // out begins as the new camera's pose and each field is mixed in place. A field of
            // view going from 60 to 40 at w = 0.25 gives 55.
            out.position = glm::mix(from.position, out.position, w);
            out.rotation = glm::slerp(from.rotation, out.rotation, w);
            out.fieldOfView = from.fieldOfView + (out.fieldOfView - from.fieldOfView) * w;
        }
    }

    transform().SetPosition(out.position);
    transform().SetRotation(out.rotation);
    if (camera) camera->fieldOfView = out.fieldOfView;
    driving_ = true;
}

}  // namespace engine
