#pragma once
// A chase camera that keeps a distance behind and a height above the player and follows only
// half of the player's sideways movement.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class VehicleCamFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _camLookAt;
    engine::Ref<engine::GameObject> _cameraTransform;
    float _distanceToTarget = 8;
    float _heightOffset = 4;
    float _damp = 5;

    void PhysicsStep() override;
};

}  // namespace game
