#pragma once
// A judging gate of a dress-up run: course items that reach it are taken off, its 3D label
// shows or clears a verdict, and the gate that closes a run ends the stage when the run's
// final item arrives. The label's looks are colours (first: normal, second: warning).

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text3D;
}

namespace game {

class GameManager;

enum class TriggerType { Input = 0, Output = 1, Last = 2 };

class TriggerManager : public engine::Component {
public:
    TriggerType triggerType = TriggerType::Input;
    engine::Ref<engine::Text3D> textLabel3D;
    engine::Ref<engine::Text3D> textLabel3DRenderer;  // not read
    std::vector<engine::Color> textLabel3DMaterials;
    engine::Ref<GameManager> _gameManager;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;

private:
    void EndOperation_();
    void Look_(size_t index, const char* text);
    void ClearLabel_();
};

}  // namespace game
