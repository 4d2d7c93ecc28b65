#pragma once
// Marks a pooled voice with the effect id it is playing, so a repeated effect can find and
// restart its own voice instead of stacking.

#include "engine/scene/Component.h"

namespace game {

class AudioTag : public engine::Component {
public:
    int _id = -1;  // -1: idle
};

}  // namespace game
