/*
 * Turns the elapsed fraction of a camera blend into the weight of the new camera. Weight clamps
 * the fraction and picks the formula by style, handing Custom to a piecewise linear lookup over
 * the keys.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/math/Types.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(CameraBlendStyle, "Cut", "EaseInOut", "Linear", "Custom");

ZUVO_RECORD(BlendKey) {
    t.Field("time", &BlendKey::time);
    t.Field("value", &BlendKey::value);
}

ZUVO_RECORD(CameraBlend) {
    t.Field("style", &CameraBlend::style);
    t.Field("duration", &CameraBlend::duration);
    t.Field("curve", &CameraBlend::curve);
}

namespace {
// Keys must be in time order. The value is held flat before the first key and after the last one.
float EvaluateKeys(const std::vector<BlendKey>& keys, float t) {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const BlendKey& a = keys[i - 1];
        const BlendKey& b = keys[i];
        // Earlier passes have ruled out t <= a.time, so the first key not before t ends the right
        // segment. Keys (0, 0) and (0.5, 0.8) give 0.4 at t = 0.25.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
    }
    return keys.back().value;
}
}  // namespace

float CameraBlend::Weight(float t) const {
    t = Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseInOut:
            // The slope is zero at both ends, so the move starts and stops softly: 0.25 gives
            // 0.15625, 0.5 gives 0.5.
            return t * t * (3 - 2 * t);
        case CameraBlendStyle::Custom:
            // Key values are not clamped, so a curve may overshoot 0..1.
            return EvaluateKeys(curve, t);
    }
    return t;
}

}  // namespace engine
