#pragma once
// A thrower placed for other scenes: it only finds the game manager and acts on nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class Thrower : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;

    void Started() override;
};

}  // namespace game
