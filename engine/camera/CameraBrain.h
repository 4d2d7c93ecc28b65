#pragma once
// Sits with a Camera and drives it from the live virtual cameras: the most recently activated
// one wins (see VirtualCamera::Precedes). A change of winner blends from where the camera was
// to the new one with defaultBlend. Runs after LateFrame, through the camera system.

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    bool ignoreTimeScale = false;  // blends run on the unscaled clock

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // Weight of the new camera in the current blend (1 when not blending).
    float BlendWeight() const;

    // Picks the live virtual camera and moves the camera (once per frame, by the camera system).
    void UpdateCamera();

    void Enabled() override;
    void Disabled() override;

private:
    VirtualCamera* Choose() const;
    CameraPose CurrentOutput(const Camera* camera) const;

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;  // followed while it stays live
    CameraPose fromPose_;      // where the blend started, for a source that went away
    CameraBlend blend_;
    float elapsed_ = 0;
    bool blending_ = false;
    bool driving_ = false;  // a virtual camera placed the camera last frame
};

}  // namespace engine
