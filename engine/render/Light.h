#pragma once
// A light the window layer draws with. Directional lights shine along the object's Forward();
// point and spot lights sit at its position and reach range units (spots along Forward()).

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;  // full cone, degrees
    bool shadows = false;

    Vec3 Direction() const { return transform().Forward(); }
};

}  // namespace engine
