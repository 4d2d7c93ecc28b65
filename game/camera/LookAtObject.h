#pragma once
// Turns, smoothly, to look at an object.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class LookAtObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> lookAtObj;
    float damp = 5;

    void Frame() override;
};

}  // namespace game
