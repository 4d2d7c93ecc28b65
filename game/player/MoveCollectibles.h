#pragma once
// Slides its object backwards along its own axes, so a pickup comes towards the runner.

#include "engine/scene/Component.h"

namespace game {

class MoveCollectibles : public engine::Component {
public:
    bool move = false;
    float speed = 0;

    void Frame() override;
};

}  // namespace game
