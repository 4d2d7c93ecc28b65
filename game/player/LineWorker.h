#pragma once
// A worker on a line of breakables: taps its animation on demand and notices breakables that
// reach it. Keeps the persistent context and a blood effect ready.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class ZuvoPrefab;

class LineWorker : public engine::Component {
public:
    static constexpr const char* kBloodTemplate = "BloodParticle";

    engine::Transform* _myTransform = nullptr;
    engine::Ref<GameManager> _gameManager;
    engine::Transform* _mainCameraTransform = nullptr;
    engine::Ref<engine::GameObject> _bloodPartickle;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;

    void Tap();

    void Created() override;
    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
