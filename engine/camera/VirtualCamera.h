#pragma once
// A camera pose the brain can drive the real camera to. The pose is the object's own transform;
// with a follow target the object keeps followOffset from it, with a lookAt target it turns to
// face it. The game switches views by activating one virtual camera's object and deactivating
// another: the brain follows the most recently activated one.

#include <cstdint>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct CameraPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

class VirtualCamera : public Component {
public:
    int priority = 10;  // decides between cameras activated in the same frame
    float fieldOfView = 60;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    // The point aimed at, from the lookAt target's position in world axes (a face rather than
    // the feet).
    Vec3 lookAtOffset{0, 0, 0};
    Vec3 followOffset{0, 0, -10};
    // Offset turns with the follow target instead of staying in world axes.
    bool offsetInTargetSpace = false;
    // Lag of the follow and of the aim, as time constants in seconds (0: none).
    float damping = 0;
    float lookAtDamping = 0;

    CameraPose Pose() const;
    // The frame it last became live, and a sequence number that orders activations.
    long ActivationFrame() const { return activationFrame_; }
    std::uint64_t ActivationSequence() const { return activationSeq_; }
    // True when a is chosen over b: activated in a later frame, or in the same frame with a
    // higher priority, or later still.
    static bool Precedes(const VirtualCamera& a, const VirtualCamera& b);

    // Moves the object after its targets (once per frame, by the camera system).
    void UpdatePose();
    // The next UpdatePose jumps straight to the targets, without damping.
    void SnapToTargets() { snap_ = true; }

    void Enabled() override;
    void Disabled() override;

private:
    long activationFrame_ = 0;
    std::uint64_t activationSeq_ = 0;
    bool snap_ = true;
};

}  // namespace engine
