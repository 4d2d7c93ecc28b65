#pragma once
// Turns an object's own motion into a wobble amount: moving and turning pile it up, stillness
// lets it decay, and it stays between 0 and maxAmplitude. A material, when given, shows it.

#include <memory>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
struct Material;
}

namespace game {

class MotionDetect : public engine::Component {
public:
    std::shared_ptr<engine::Material> targetMat;
    float sensitivity = 1;
    float decayRate = 0.2f;
    float maxAmplitude = 10;
    float amp = 0;
    float movementDelta = 0;
    engine::Vec3 lastPos{0, 0, 0};
    engine::Vec3 lastRot{0, 0, 0};
    engine::Vec3 speedVec{0, 0, 0};
    engine::Vec3 rotVec{0, 0, 0};

    void Started() override;
    void Frame() override;
};

}  // namespace game
