/*
 * Works out a graphic's final alpha and its screen rectangle from its object's groups and layout.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Graphic::EffectiveAlpha() const {
    // A group on the graphic's own object counts too, not just those above.
    return color.a * CanvasGroup::AlphaOf(gameObject());
}

UiRect Graphic::ScreenRect() const {
    return ScreenRectOf(gameObject());
}

ZUVO_COMPONENT(Graphic, Component) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Method("SetAlpha", &Graphic::SetAlpha);
}

}  // namespace engine
