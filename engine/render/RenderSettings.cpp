/*
 * Works out how much of a surface shows through the fog at a given distance, and registers the fog
 * and ambient fields for content.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(FogMode, "Linear", "Exponential", "ExponentialSquared");

ZUVO_RECORD(RenderSettings) {
    t.Field("fog", &RenderSettings::fog);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogMode", &RenderSettings::fogMode);
    t.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    t.Field("fogOffset", &RenderSettings::fogOffset);
    t.Field("fogEndDistance", &RenderSettings::fogEndDistance);
    t.Field("fogDensity", &RenderSettings::fogDensity);
    t.Field("ambientColor", &RenderSettings::ambientColor);
    t.Field("ambientIntensity", &RenderSettings::ambientIntensity);
}

float RenderSettings::FogVisibility(float distance) const {
    if (!fog) return 1;
    // An offset of 20 makes a surface at 50 count as 30 away; one nearer than 20 counts as 0.
    distance = std::max(0.0f, distance - fogOffset);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // Avoids dividing by a zero or negative span: the fog becomes a hard edge at the start
            // distance.
            if (span <= 0) return distance < fogStartDistance ? 1.0f : 0.0f;
            return Clamp01((fogEndDistance - distance) / span);
        }
        case FogMode::Exponential:
            // Density 0.01 at 100 units gives exp(-1), about 0.37. The clamp matters for a
            // negative density, which would give more than 1.
            return Clamp01(std::exp(-fogDensity * distance));
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            return Clamp01(std::exp(-d * d));
        }
    }
    return 1;
}

}  // namespace engine
