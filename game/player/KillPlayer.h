#pragma once
// A hazard: the runner that touches it is smashed.

#include "engine/scene/Component.h"

namespace game {

class KillPlayer : public engine::Component {
public:
    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
