#pragma once
// A flag other components read and set to say whether this object takes part (a chain
// element in the chain, for one).

#include "engine/scene/Component.h"

namespace game {

class IsActive : public engine::Component {
public:
    bool isActive = true;

    void Created() override { isActive = true; }
    void Started() override { isActive = true; }
};

}  // namespace game
