#pragma once
// A timed zoom of the main camera's field of view from FovStart to FovEnd, eased at both ends,
// from the level's start; once there it holds.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
}

namespace game {

class CameraFOVLerp : public engine::Component {
public:
    float FovStart = 60;
    float FovEnd = 40;
    float TransitionTime = 3;
    float _currentFov = 0;
    float _lerpTime = 0;
    engine::Ref<engine::Camera> _camera;

    void Started() override;
    void Frame() override;

    static float SmoothStep(float t);
    static float SmootherStep(float t);
};

}  // namespace game
