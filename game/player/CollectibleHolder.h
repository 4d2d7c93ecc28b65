#pragma once
// The course objects of a dress-up level by kind, held for the scene.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class CollectibleHolder : public engine::Component {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;
    Objects obstacles;
    Objects ojes;
    Objects rings;
    Objects bracelets;
    Objects suprizes;
    Objects lipssticks;
    Objects tattoos;
};

}  // namespace game
