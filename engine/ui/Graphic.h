#pragma once
// Something drawn on a canvas: a colour and whether presses land on it. Presses go to the
// topmost enabled graphic with raycastTarget under the pointer.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }
    // color.a times the alpha of the canvas groups above.
    float EffectiveAlpha() const;
    UiRect ScreenRect() const;
};

}  // namespace engine
