/*
 * Registers the members of a camera framing with reflection, each under its exact member name, so
 * a component that holds a framing can expose it as one field.
 */
#include "game/camera/CamSetup.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(CamSetup) {
    t.Field("camDamp", &CamSetup::camDamp);
    t.Field("camHeight", &CamSetup::camHeight);
    t.Field("camDistance", &CamSetup::camDistance);
    t.Field("camXOffset", &CamSetup::camXOffset);
    t.Field("camOrbitRotation", &CamSetup::camOrbitRotation);
    t.Field("dontMoveX", &CamSetup::dontMoveX);
    t.Field("camRotationX", &CamSetup::camRotationX);
    t.Field("camRotationY", &CamSetup::camRotationY);
    // CameraFollow reads normalCamFOV only when this is set; otherwise it keeps the field of view
    // the camera has at that moment.
    t.Field("changeNormalCamFOV", &CamSetup::changeNormalCamFOV);
    t.Field("normalCamFOV", &CamSetup::normalCamFOV);
    t.Field("stillCam", &CamSetup::stillCam);
    t.Field("stillCamFOV", &CamSetup::stillCamFOV);
    t.Field("followX", &CamSetup::followX);
    t.Field("followY", &CamSetup::followY);
    t.Field("followZ", &CamSetup::followZ);
    t.Field("setDefaultOnExit", &CamSetup::setDefaultOnExit);
    t.Field("overWriteDefaultCamDamp", &CamSetup::overWriteDefaultCamDamp);
    t.Field("LeftBound", &CamSetup::LeftBound);
    t.Field("RightBound", &CamSetup::RightBound);
    t.Field("TopBound", &CamSetup::TopBound);
    t.Field("BottomBound", &CamSetup::BottomBound);
    // Applied along the follow point's own axes, so the offset turns with it.
    t.Field("rainOffset", &CamSetup::rainOffset);
    t.Field("rainRotation", &CamSetup::rainRotation);
}

}  // namespace game
