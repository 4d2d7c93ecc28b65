#pragma once
// Scene-wide look of a world: fog and ambient light. One per world (RenderSettingsOf), set from
// code or by a RenderEnvironment component in a scene.

#include "engine/math/Types.h"

namespace engine {

class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0;  // linear fog
    float fogEndDistance = 300;  // linear fog
    float fogDensity = 0.01f;    // exponential fogs
    // Every fog keeps this much further from the eye (negative: it closes in); a level slides it.
    float fogOffset = 0;
    Color ambientColor{0.21f, 0.23f, 0.26f, 1};
    float ambientIntensity = 1;

    // How much of a surface at this distance from the eye still shows through the fog: 1 clear,
    // 0 all fog. Always 1 with fog off.
    float FogVisibility(float distance) const;
};

// The world's settings, made with defaults on first use.
RenderSettings& RenderSettingsOf(World& world);

}  // namespace engine
