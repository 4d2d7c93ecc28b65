#pragma once
// Holds the animator on its object still until a given number of seconds of play have passed
// since the player's first steer, then lets it run. Fires once per level.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace game {

class GameManager;

class ObjectActivatorWithTimer : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;
    int activationSecond = 0;
    bool activated = false;
    float timer = 0;
    engine::Ref<engine::Animator> _ANIMATOR;

    void Started() override;
    void Frame() override;
};

}  // namespace game
