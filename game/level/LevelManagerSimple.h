#pragma once
// The loaded level's record, on the level asset's root: its stages, the duel countdown, the
// virtual cameras the game manager switches between and the blend it switches with.

#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/level/StageZuvo.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace game {

class LevelCameras;

enum class Atmosphere { Day = 0, Cloudy = 1, Night = 2, Winter = 3 };

class LevelManagerSimple : public engine::Component {
public:
    bool hasPlayer = false;
    Atmosphere atmosphere = Atmosphere::Day;
    int stageIndex = 0;
    std::vector<StageZuvo> stages;
    std::vector<engine::Ref<engine::GameObject>> levelStages;
    float fogOffset = 0;
    float countDownTimer = 0;
    float countDownTimerDecrease = 0;
    engine::Ref<engine::GameObject> finalCameraPositionHolder;
    engine::Ref<engine::GameObject> normalCameraPositionKeeper;
    engine::Ref<engine::GameObject> cameraStartPositionKeeper;
    float objectSpawnPositionZ = 55;
    engine::CameraBlend someCustomBlend;
    engine::Ref<engine::VirtualCamera> gameCam;
    engine::Ref<engine::VirtualCamera> gameCam2X;
    engine::Ref<engine::VirtualCamera> onSuccessCam;
    engine::Ref<engine::VirtualCamera> onFailCam;
    engine::Ref<engine::VirtualCamera> x1x2Cam;
    engine::Ref<engine::CameraBrain> myBrain;
    std::vector<engine::Ref<engine::GameObject>> hands;
    engine::Ref<engine::GameObject> followCamObject;
    engine::Ref<engine::GameObject> followTextObject;
    engine::Ref<engine::GameObject> splineComputer;
    std::vector<engine::Ref<engine::GameObject>> levels;
    std::vector<engine::Ref<engine::GameObject>> levelSplines;
    std::vector<engine::Ref<engine::GameObject>> levelConfetties;
    std::vector<engine::Ref<engine::GameObject>> finishObjects;
    std::vector<engine::Ref<engine::GameObject>> finishObjectsArc;
    bool dontIncreaseLevelId = true;

    // The stage being played, or null when stageIndex is outside the stages.
    StageZuvo* CurrentStage();
    // A level that names no game camera of its own plays with the scene's set: its views, brain
    // and blend.
    void UseCameras(const LevelCameras& scene);
};

}  // namespace game
