/*
 * Registers the sprite element's fields and setters for reflection under the names given here.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/Reflect.h"

namespace engine {

// Names follow the order of the enumerators in Image.h; a new one goes in the same place in both.
ZUVO_ENUM(ImageFillMethod, "None", "Horizontal", "Vertical", "Radial360");

ZUVO_COMPONENT(Image, Graphic) {
    t.Field("sprite", &Image::sprite);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetFillAmount", &Image::SetFillAmount);
    t.Method("SetSprite", &Image::SetSprite);
}

}  // namespace engine
