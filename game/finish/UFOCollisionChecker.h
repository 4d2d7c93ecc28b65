#pragma once
// On each UFO of the multiplier finish: the first breakable target it hits shows the next
// multiplier banner and breaks, and the UFO leaves the flock, tumbling to the ground.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameManager;
class X1X2GameController;

class UFOCollisionChecker : public engine::Component {
public:
    static constexpr const char* kTargetTag = "Breakable";
    static constexpr const char* kTargetLayer = "Breakable";
    static constexpr float kLeaveDelay = 0.1f;

    engine::Ref<engine::GameObject> _myTransform;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<X1X2GameController> _X1X2GameController;
    engine::Ref<engine::Rigidbody> rb;

    bool Leaving() const { return leaving_; }

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    // Leaves the flock: after kLeaveDelay the UFO is dropped from the controller's lists, the
    // camera moves on, and the UFO falls.
    void Die();
    engine::Routine DieIE();

private:
    bool leaving_ = false;  // one target per UFO, however many it brushes on the way out
};

}  // namespace game
