#pragma once
// Plays the gold-collect puff of the game manager's ring at a pickup's position. Level content
// binds the four puff kinds; they look the same. A bound call carries no position, so content
// plays the puff at the component's own object with GoldPuffHere.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

class PlayerColliderChecking : public engine::Component {
public:
    engine::Ref<GameManager> _gameManager;

    void GoldPuff(engine::Vec3 position);
    void FruitPuff(engine::Vec3 position) { GoldPuff(position); }
    void BarbellPuff(engine::Vec3 position) { GoldPuff(position); }
    void WeightPuff(engine::Vec3 position) { GoldPuff(position); }
    void GoldPuffHere();

    void Started() override;
};

}  // namespace game
