#pragma once
// Picks one of several colour gradients for its object: at random, or the chosen one when that
// choice is a valid one.

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class PresetChanger : public engine::Component {
public:
    bool isGradientActive = false;
    std::vector<engine::Color> gradients;
    bool isGradientRandom = false;
    int choosenGradientId = 0;
    bool isOk = false;
    bool isEnableOn = false;

    void Started() override;
    void Enabled() override;
    void Choose();
};

}  // namespace game
