#pragma once
// How the brain moves from one virtual camera to the next.

#include <vector>

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, Linear, Custom };

struct BlendKey {
    float time = 0;   // 0..1 through the blend
    float value = 0;  // 0: all the previous camera, 1: all the new one
};

struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 2;  // seconds
    // Keys of a Custom blend in time order; straight lines between them. No keys: linear.
    std::vector<BlendKey> curve;

    // True when switching takes no time at all.
    bool IsCut() const { return style == CameraBlendStyle::Cut || duration <= 0; }
    // The weight of the new camera after the given fraction (0..1) of the blend.
    float Weight(float t) const;
};

}  // namespace engine
