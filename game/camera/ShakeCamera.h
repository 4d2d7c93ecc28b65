#pragma once
// A stage's handle on the level's camera shake: a stage event sets how long the next shake lasts
// and starts it.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class CamShake;

class ShakeCamera : public engine::Component {
public:
    // Stage events shake at full curve size; the breakables shake smaller.
    static constexpr float kStageShakeScale = 1;

    float myValue = 0.5f;
    engine::Ref<CamShake> _camShake;

    void SetupSC();
    void ShakeCam(float value);
    void ShakeCamMyValue();
};

}  // namespace game
