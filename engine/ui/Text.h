#pragma once
// A text label of the interface.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
