#pragma once
// Keeps its object alive across scene loads.

#include "engine/scene/Component.h"

namespace game {

class DoNotDestroy : public engine::Component {
public:
    void Created() override;
};

}  // namespace game
