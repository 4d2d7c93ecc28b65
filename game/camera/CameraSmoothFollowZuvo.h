#pragma once
// The end cameras' follower: glides to its target's position with a critically damped spring
// (reaching it in about movementTime) and turns toward the target's rotation.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class CameraSmoothFollowZuvo : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float movementTime = 1;
    float rotationSpeed = 0.1f;
    engine::Vec3 refPos{0, 0, 0};
    engine::Vec3 refRot{0, 0, 0};

    void Frame() override;

    // One step of a critically damped approach from current to goal; velocity carries over.
    static engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& goal, engine::Vec3& velocity,
                                   float smoothTime, float deltaTime);
};

}  // namespace game
