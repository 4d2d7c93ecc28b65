#pragma once
// Carries a scene's fog and ambient light: when it becomes live it sets the world's render
// settings to its own.

#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderEnvironment : public Component {
public:
    RenderSettings settings;

    void Apply();
    void Enabled() override { Apply(); }
};

}  // namespace engine
