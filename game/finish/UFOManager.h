#pragma once
// A group of UFOs flying straight down the course at a fixed speed, the group's root moving
// along with them. The joystick is read only to notice the player's first input.

#include <vector>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameManager;

class UFOManager : public engine::Component {
public:
    static constexpr const char* kStillCamName = "StillCam";
    static constexpr float kSpeed = 10;
    static constexpr float kRootFollow = 30;

    engine::Ref<engine::GameObject> _myTransform;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> _mainCameraTransform;
    engine::Ref<engine::GameObject> _bloodPartickle;
    std::vector<engine::Ref<engine::GameObject>> UFOS;
    std::vector<engine::Ref<engine::Rigidbody>> UFOSRB;
    engine::Vec3 moveDirection{0, 0, 1};
    bool stopCharacter = false;
    float _magnitude = 0;
    float _h = 0;
    float _v = 0;
    engine::Vec3 _direction{0, 0, 0};
    bool run = false;

    void Started() override;
    void Frame() override;

    void Start();
    // One flight step; runs at once and ends after one frame.
    void MoveUFOS();
    engine::Routine MoveUFOSIE();

private:
    bool started_ = false;
};

}  // namespace game
