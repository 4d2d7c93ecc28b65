#pragma once
// A sprite drawn in the element's rectangle, optionally only partly filled (progress bars,
// radial timers).

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;
    ImageFillMethod fillMethod = ImageFillMethod::None;
    float fillAmount = 1;       // 0..1
    bool fillClockwise = true;  // radial
    int fillOrigin = 0;         // edge or corner the fill starts from
    bool preserveAspect = false;

    float FillAmount() const { return Clamp01(fillAmount); }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    void SetSprite(std::string name) { sprite = std::move(name); }
};

}  // namespace engine
