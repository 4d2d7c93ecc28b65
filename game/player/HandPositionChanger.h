#pragma once
// Makes the runner change hand signs at intervals: closed, open, closed ... from three seconds
// in, every four to five seconds, while the player is steering and the level runs.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class HandPositionChanger : public engine::Component {
public:
    static constexpr float kFirstChange = 3;
    static constexpr float kShortestPause = 4;
    static constexpr float kLongestPause = 5;
    static constexpr int kSignKinds = 3;

    engine::Ref<GameManager> _gameManager;
    bool isClosed = false;

    void Started() override;
    void ChangeSign();
};

}  // namespace game
