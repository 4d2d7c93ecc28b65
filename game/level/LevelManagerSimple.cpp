/*
 * Exposes the level record's fields to reflection by name and answers two questions about the
 * loaded level: which stage is current and which cameras it plays with. The stage lookup checks
 * its index on each call, while the scene's cameras are taken over only by a level without a game
 * camera. That handover has to come before the game manager switches views, since it reads the
 * cameras from this record.
 */
#include "game/level/LevelManagerSimple.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Reflect.h"
#include "game/camera/LevelCameras.h"

namespace game {

// Names follow the enumerator values, from Day at 0 to Winter at 3.
ZUVO_ENUM(Atmosphere, "Day", "Cloudy", "Night", "Winter");

ZUVO_COMPONENT(LevelManagerSimple, engine::Component) {
    t.Field("hasPlayer", &LevelManagerSimple::hasPlayer);
    t.Field("atmosphere", &LevelManagerSimple::atmosphere);
    t.Field("stageIndex", &LevelManagerSimple::stageIndex);
    t.Field("stages", &LevelManagerSimple::stages);
    t.Field("levelStages", &LevelManagerSimple::levelStages);
    t.Field("fogOffset", &LevelManagerSimple::fogOffset);
    t.Field("countDownTimer", &LevelManagerSimple::countDownTimer);
    t.Field("countDownTimerDecrease", &LevelManagerSimple::countDownTimerDecrease);
    t.Field("finalCameraPositionHolder", &LevelManagerSimple::finalCameraPositionHolder);
    t.Field("normalCameraPositionKeeper", &LevelManagerSimple::normalCameraPositionKeeper);
    t.Field("cameraStartPositionKeeper", &LevelManagerSimple::cameraStartPositionKeeper);
    t.Field("objectSpawnPositionZ", &LevelManagerSimple::objectSpawnPositionZ);
    t.Field("someCustomBlend", &LevelManagerSimple::someCustomBlend);
    t.Field("gameCam", &LevelManagerSimple::gameCam);
    t.Field("gameCam2X", &LevelManagerSimple::gameCam2X);
    t.Field("onSuccessCam", &LevelManagerSimple::onSuccessCam);
    t.Field("onFailCam", &LevelManagerSimple::onFailCam);
    t.Field("x1x2Cam", &LevelManagerSimple::x1x2Cam);
    t.Field("myBrain", &LevelManagerSimple::myBrain);
    t.Field("hands", &LevelManagerSimple::hands);
    t.Field("followCamObject", &LevelManagerSimple::followCamObject);
    t.Field("followTextObject", &LevelManagerSimple::followTextObject);
    t.Field("splineComputer", &LevelManagerSimple::splineComputer);
    t.Field("levels", &LevelManagerSimple::levels);
    t.Field("levelSplines", &LevelManagerSimple::levelSplines);
    t.Field("levelConfetties", &LevelManagerSimple::levelConfetties);
    t.Field("finishObjects", &LevelManagerSimple::finishObjects);
    t.Field("finishObjectsArc", &LevelManagerSimple::finishObjectsArc);
    t.Field("dontIncreaseLevelId", &LevelManagerSimple::dontIncreaseLevelId);
}

// Points into the stages vector itself, so a caller's change, such as marking a stage's script as
// fired, stays in the record. Resizing stages can invalidate the pointer. With no stages even
// index 0 gives null.
StageZuvo* LevelManagerSimple::CurrentStage() {
    if (stageIndex < 0 || stageIndex >= static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<size_t>(stageIndex)];
}

void LevelManagerSimple::UseCameras(const LevelCameras& scene) {
    // gameCam alone decides for the whole set: a level that has one keeps its other views, brain
    // and blend even where they are empty. Once a game camera has been taken over, further calls
    // change nothing.
    if (gameCam) return;
    gameCam = scene.gameCam;
    gameCam2X = scene.gameCam2X;
    onSuccessCam = scene.onSuccessCam;
    onFailCam = scene.onFailCam;
    x1x2Cam = scene.x1x2Cam;
    myBrain = scene.myBrain;
    someCustomBlend = scene.someCustomBlend;
}

}  // namespace game
