#pragma once
// Keeps a world's render settings and quality settings; added to a world on first use by
// RenderSettingsOf / QualitySettingsOf.

#include "engine/loop/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderSystem final : public WorldSystem {
public:
    static RenderSystem& Of(World& world);

    RenderSettings settings;
    QualitySettings quality;
};

}  // namespace engine
