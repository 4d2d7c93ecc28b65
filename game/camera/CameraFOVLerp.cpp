/*
 * Advances a timer each frame until the field of view equals FovEnd, and writes the value to the
 * main camera found at start.
 */
#include "game/camera/CameraFOVLerp.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_COMPONENT(CameraFOVLerp, engine::Component) {
    t.Field("FovStart", &CameraFOVLerp::FovStart);
    t.Field("FovEnd", &CameraFOVLerp::FovEnd);
    t.Field("TransitionTime", &CameraFOVLerp::TransitionTime);
}

float CameraFOVLerp::SmoothStep(float t) {
    // The clamp makes an overshooting last frame land on the end: 60 to 40 gives 60 - 20 * 1 = 40.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float CameraFOVLerp::SmootherStep(float t) {
    return t * t * t * (t * (6 * t - 15) + 10);
}

void CameraFOVLerp::Started() {
    _camera = engine::Camera::Main(world());
    _currentFov = FovStart;
}

void CameraFOVLerp::Frame() {
    if (_currentFov != FovEnd) {
        _lerpTime += time().DeltaTime();
        // A zero or negative time jumps straight to the end.
        const float u = TransitionTime > 0 ? _lerpTime / TransitionTime : 1.0f;
        _currentFov = FovStart + (FovEnd - FovStart) * SmoothStep(u);
    } else {
        _lerpTime = 0;
    }
    if (engine::Camera* camera = _camera.Get()) camera->fieldOfView = _currentFov;
}

}  // namespace game
