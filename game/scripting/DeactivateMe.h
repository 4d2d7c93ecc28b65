#pragma once
// Switches its own object off after a delay (scaled time).

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class DeactivateMe : public engine::Component {
public:
    void DeactivateMeProc(float delay);

private:
    engine::Routine DeactivateIE(float delay);
};

}  // namespace game
