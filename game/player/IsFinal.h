#pragma once
// Marks the last object of a run of course items (read by the judging gate).

#include "engine/scene/Component.h"

namespace game {

class IsFinal : public engine::Component {
public:
    bool isFinal = false;
};

}  // namespace game
