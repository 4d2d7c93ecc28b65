#pragma once
// The root of an interface tree, covering the whole screen. Elements are laid out in canvas
// units; with ScaleWithScreenSize one unit is a pixel of the reference resolution, and the
// canvas scales to the screen by matching its width (0), its height (1) or a blend between.
// Canvases are drawn in sort order, higher on top. A canvas inside another lays out like a
// panel of its parent.

#include <cstdint>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 width .. 1 height
    float scaleFactor = 1;         // ConstantPixelSize only
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    float ScaleFactor() const;
    // True when no ancestor has a canvas.
    bool IsRoot() const;

    void Enabled() override;
    void Disabled() override;
};

}  // namespace engine
