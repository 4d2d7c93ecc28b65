#pragma once
// A world-space bar above a character: faces the camera and rides above its owner.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class HpBarPosition : public engine::Component {
public:
    float distY = 0;
    float distZ = 0;
    engine::Ref<engine::GameObject> owner;

    void Frame() override;
};

}  // namespace game
