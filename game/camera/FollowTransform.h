#pragma once
// Copies one object's position and another's heading (yaw only), either of which may be absent.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class FollowTransform : public engine::Component {
public:
    engine::Ref<engine::GameObject> positionObj;
    engine::Ref<engine::GameObject> rotationObj;

    void Frame() override;
};

}  // namespace game
