#pragma once
// Sits on a trigger volume tagged "Cam": the runner applies its framing while inside it.

#include "engine/scene/Component.h"
#include "game/camera/CamSetup.h"

namespace game {

class CamControlTrigger : public engine::Component {
public:
    CamSetup camSetup;
};

}  // namespace game
