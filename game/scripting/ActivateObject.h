#pragma once
// Objects hidden from the start and shown together on demand, optionally with an animation.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace game {

class ActivateObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Ref<engine::Animator> animator;

    void ActivateObjects();

    void Created() override;
};

}  // namespace game
