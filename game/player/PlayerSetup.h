#pragma once
// Where and how fast the player starts a stage, as a record placed in the stage.

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerSetup : public engine::Component {
public:
    bool dontUsePlayerPosition = false;
    engine::Transform* playerPosition = nullptr;  // its own transform
    float characterSpeed = 10;

    void Created() override;
};

}  // namespace game
