#pragma once
// Starts a level from the on-screen joystick: the first real deflection counts as the player's
// first input and takes the start hints away. It moves nothing itself; it also offers the
// desktop pause key.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Joystick;
class Transform;
}  // namespace engine

namespace game {
class GameManager;
}

namespace ZuvoInput {

class DragController : public engine::Component {
public:
    // Squared deflection a stick must pass to count as input.
    static constexpr float kStartMagnitude = 0.1f;

    engine::Ref<game::GameManager> _gameManager;
    engine::Ref<engine::Joystick> joystick;
    float _h = 0;
    float _v = 0;
    float _magnitude = 0;

    void Started() override;
    void Frame() override;
    // Reads the stick into _h, _v and _magnitude.
    void TakeInput();

private:
    engine::Transform* myTransform_ = nullptr;
    engine::Transform* mainCameraTransform_ = nullptr;
};

}  // namespace ZuvoInput
