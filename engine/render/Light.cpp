#include "engine/render/Light.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_ENUM(LightType, "Directional", "Point", "Spot");

ZUVO_COMPONENT(Light, Component) {
    // "type" names the component itself in content files.
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("shadows", &Light::shadows);
}

}  // namespace engine
