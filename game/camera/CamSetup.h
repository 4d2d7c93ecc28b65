#pragma once
// A camera framing: where the follow rig sits relative to the runner, how the camera looks, its
// field of view and smoothing, an optional fixed pose, the screen edges that hold the runner in
// view and where the rain effect goes. Owned by whoever holds it (a trigger volume, the follow
// camera's default); the follow camera only keeps a pointer to the one in use.

#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"

namespace game {

struct CamSetup {
    float camDamp = 0;
    float camHeight = 0;
    float camDistance = 0;
    float camXOffset = 0;
    float camOrbitRotation = 0;
    bool dontMoveX = false;
    float camRotationX = 0;
    float camRotationY = 0;
    bool changeNormalCamFOV = false;
    // The camera's own default, so a framing that forgets a field of view does not collapse it.
    float normalCamFOV = 60;
    // A fixed camera pose; set, it switches the rig to still mode. An object reference (its
    // transform is the pose), written in content as {"ref": "Path/To/Pose"}.
    engine::Ref<engine::GameObject> stillCam;
    float stillCamFOV = 60;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    bool setDefaultOnExit = false;
    float overWriteDefaultCamDamp = 0;
    bool LeftBound = false;
    bool RightBound = false;
    bool TopBound = false;
    bool BottomBound = false;
    engine::Vec3 rainOffset{0, 0, 0};
    float rainRotation = 0;
};

}  // namespace game
