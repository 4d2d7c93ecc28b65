/*
 * Registers the label's fields and SetText by name for reflection, and names the nine alignments
 * in the order of their enumerators.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

ZUVO_COMPONENT(Text, Graphic) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Method("SetText", &Text::SetText);
}

}  // namespace engine
