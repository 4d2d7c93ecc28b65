#pragma once
// A floor tile. Every contact records where the last tile was touched; a raised one (placed at
// height 0.1 or more, lifted to a random step) sinks once, springing, when the squad first
// steps on it, and its surface sweeps through its "_Rate" effect.

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace game {

class GameManager;

class testCollider : public engine::Component {
public:
    static constexpr float kRaisedFrom = 0.1f;
    static constexpr float kSinkTime = 1;
    static constexpr float kRateTime = 0.6f;

    engine::Ref<GameManager> _gameManager;
    engine::Ease ease = engine::Ease::OutElastic;
    std::shared_ptr<engine::Material> _HextMat;
    bool isUp = false;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
