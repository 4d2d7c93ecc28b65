#pragma once
// A pickup taken by the first thing that runs into it; the taker is told when it can collect.
// Bullets fly through: a pickup is for the squad, not for whatever it fires ahead of itself.

#include "engine/scene/Component.h"

namespace game {

class Collectible : public engine::Component {
public:
    void TriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;  // two colliders touching in one step take it once
};

}  // namespace game
