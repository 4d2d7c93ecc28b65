#pragma once
// A text label placed in the 3D world at its object's transform (floating scores, names).

#include <string>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Text3D : public Component {
public:
    std::string text;
    std::string font;
    Color color = Color::White();
    float fontSize = 1;  // world units per line
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool facesCamera = false;  // turned towards the camera every frame when drawn

    void SetText(std::string value) { text = std::move(value); }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
