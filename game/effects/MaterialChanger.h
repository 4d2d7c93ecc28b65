#pragma once
// Gives its renderer (or, without one, its second child's) the chosen one of several materials.

#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

class MaterialChanger : public engine::Component {
public:
    std::vector<engine::Material> materials;
    int materialId = 0;

    void Started() override;
};

}  // namespace game
