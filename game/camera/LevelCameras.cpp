/*
 * Binds the set's fields to content by name and points four of its views at gameplay objects.
 * AimAt hands each view to Aim, which fills empty slots only; gameCam gets no target here.
 */
#include "game/camera/LevelCameras.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(LevelCameras, engine::Component) {
    t.Field("gameCam", &LevelCameras::gameCam);
    t.Field("gameCam2X", &LevelCameras::gameCam2X);
    t.Field("onSuccessCam", &LevelCameras::onSuccessCam);
    t.Field("onFailCam", &LevelCameras::onFailCam);
    t.Field("x1x2Cam", &LevelCameras::x1x2Cam);
    t.Field("myBrain", &LevelCameras::myBrain);
    t.Field("someCustomBlend", &LevelCameras::someCustomBlend);
}

namespace {

// The two slots are tested separately: a view that content gave a follow target but no lookAt
// keeps the first and receives only the second. An unset view is skipped.
void Aim(engine::VirtualCamera* view, engine::GameObject& target) {
    if (!view) return;
    if (!view->follow) view->follow = &target;
    if (!view->lookAt) view->lookAt = &target;
}

}  // namespace

void LevelCameras::AimAt(engine::GameObject& runner, engine::GameObject* thrown) {
    Aim(gameCam2X.Get(), runner);
    Aim(onSuccessCam.Get(), runner);
    Aim(onFailCam.Get(), runner);
    Aim(x1x2Cam.Get(), thrown ? *thrown : runner);
}

}  // namespace game
