#pragma once
// The stack battle's tap-to-start overlay: a full-screen touch area shown until the first
// press, which starts the game and takes the start hints off the screen with it.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class GameManagerHelper;
class GameManager;

class CanvasManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> swipe;  // not used
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<GameManager> gameManagerZuvo;
    bool isPressed = false;

    void Started() override;
    void PointerDown(const engine::PointerEvent& event) override;
};

}  // namespace game
