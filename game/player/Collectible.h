#pragma once
// A course object used up by its first contact, whatever touched it; the toucher hears of it
// when it implements ICollectible.

#include "engine/scene/Component.h"

namespace game {

class Collectible : public engine::Component {
public:
    void TriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;  // two colliders can touch it in the same step
};

}  // namespace game
