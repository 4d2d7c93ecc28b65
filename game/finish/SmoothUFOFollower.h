#pragma once
// The chase camera rig of the multiplier finish: centred on the course, Offset.z behind the
// followed UFO, easing its height toward the UFO's plus Offset.y. Its rotation is left as set.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class SmoothUFOFollower : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 Offset{0, 7, 40};
    float heightDamping = 2;
    float rotationDamping = 3;

    void LateFrame() override;
};

}  // namespace game
