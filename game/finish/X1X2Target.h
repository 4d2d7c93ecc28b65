#pragma once
// A breakable target of the multiplier lane (tag and layer "Breakable"). The first UFO that
// hits it breaks it, so each target counts once and the flock has to be steered to the next.

#include "engine/scene/Component.h"

namespace game {

class X1X2Target : public engine::Component {
public:
    bool broken = false;
    // Breaks the target: it disappears and no longer counts.
    void Break();
};

}  // namespace game
