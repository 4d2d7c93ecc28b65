/*
 * Registers the 3D label's fields, SetText and SetAlpha by name for reflection, directly under
 * Component rather than Graphic.
 */
#include "engine/ui/Text3D.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(Text3D, Component) {
    t.Field("text", &Text3D::text);
    t.Field("font", &Text3D::font);
    t.Field("color", &Text3D::color);
    t.Field("fontSize", &Text3D::fontSize);
    t.Field("alignment", &Text3D::alignment);
    t.Field("facesCamera", &Text3D::facesCamera);
    t.Method("SetText", &Text3D::SetText);
    t.Method("SetAlpha", &Text3D::SetAlpha);
}

}  // namespace engine
