#pragma once
// Money that flies to a collector object: when the runner touches it, or by itself a few
// seconds after canCollectible is set. It speeds up every frame of its flight and is put away
// once it arrives.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/player/CollectTypes.h"

namespace game {

class GameManager;

class DollarCollect : public engine::Component {
public:
    static constexpr int kMoneySound = 67;
    static constexpr float kAutomaticDelay = 3;
    static constexpr float kAcceleration = 0.1f;  // per frame, not per second
    static constexpr float kBaseSpeed = 2.5f;
    static constexpr float kArrivedDistance = 0.15f;
    static constexpr const char* kLeftPocketTag = "PlayerCollectorColliderLeft";
    static constexpr const char* kRightPocketTag = "PlayerCollectorColliderRight";

    engine::Ref<GameManager> _gameManager;
    CollectType _collectType = CollectType::WithPlayer;
    bool canCollectible = false;
    engine::Ref<engine::GameObject> dollarCollectorGO;
    bool isTriggeredWithPlayer = false;
    float accelerationSpeed = 0;
    bool fly = false;

    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    void Frame() override;

private:
    engine::Routine FlyLaterIE();
    void FindCollector_();
    void FlyStep_();
};

}  // namespace game
