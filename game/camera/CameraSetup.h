#pragma once
// A framing kept on an object for designers; nothing reads it.

#include "engine/scene/Component.h"
#include "game/camera/CamSetup.h"

namespace game {

class CameraSetup : public engine::Component {
public:
    CamSetup camSetup;
};

}  // namespace game
