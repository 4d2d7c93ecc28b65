#pragma once
// The scene's own set of level cameras: the game view, its wide twin, the success, failure and
// multiplier views and the brain that blends between them. A level asset that brings no game
// camera of its own plays with this set (LevelManagerSimple::UseCameras), and the start-up points
// the views at the runner once it exists (AimAt).

#include "engine/camera/CameraBlend.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace game {

class LevelCameras : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> gameCam;
    engine::Ref<engine::VirtualCamera> gameCam2X;
    engine::Ref<engine::VirtualCamera> onSuccessCam;
    engine::Ref<engine::VirtualCamera> onFailCam;
    engine::Ref<engine::VirtualCamera> x1x2Cam;
    engine::Ref<engine::CameraBrain> myBrain;
    engine::CameraBlend someCustomBlend;

    // The end views frame the runner; the multiplier view chases what the runner throws, or the
    // runner itself when it throws nothing. Views already aimed by content keep their targets.
    void AimAt(engine::GameObject& runner, engine::GameObject* thrown);
};

}  // namespace game
