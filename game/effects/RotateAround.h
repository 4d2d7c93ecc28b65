#pragma once
// Spins its object about its vertical axis, one full turn every five seconds, for ever.

#include "engine/scene/Component.h"

namespace game {

class RotateAround : public engine::Component {
public:
    static constexpr float kTurnSeconds = 5;

    void Started() override;
};

}  // namespace game
