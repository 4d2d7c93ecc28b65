#pragma once
// Switches its renderer's material between drawing solid and fading out, setting the blend,
// depth-write, keyword and queue values each mode needs.

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

class ChangeRenderingMode : public engine::Component {
public:
    std::shared_ptr<engine::Material> _mat;

    void Started() override;
    void MakeFade();
    void MakeOpaque();

    // Configures a material for one of the four modes.
    static void SetupMaterialWithBlendMode(engine::Material& material, engine::BlendMode mode);
};

}  // namespace game
