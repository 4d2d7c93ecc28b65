#pragma once
// The interface of one frame as flat drawing commands, read from the world's canvases without
// touching a device: canvases by sort order (higher on top), each tree in order with children
// over their parent and later siblings over earlier ones, as presses are routed. Positions are
// game screen pixels (origin bottom-left).
//
// Controls show their state on the graphic of their own object: pressed while the event system
// holds a press on them, faded while not interactable.

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiRect.h"

namespace engine {

class World;

enum class UiShape : unsigned char { Rect, Rounded, Circle };

struct UiCommand {
    enum class Kind : unsigned char { Shape, Text };
    Kind kind = Kind::Shape;
    UiRect rect;  // the element's rectangle
    Color color;  // alpha includes canvas groups and control state
    // Shapes: the filled part as triangles (three points each) inside rect; empty when the whole
    // rectangle is filled.
    UiShape shape = UiShape::Rect;
    std::vector<Vec2> fill;
    bool whole = true;
    // Text.
    std::string text;
    std::string font;
    float fontSize = 0;  // game pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::string path;  // the element's object path, for tests and the overlay
};

// Tints a control's graphic gets (multiplied into its colour).
inline constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
inline constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

void CollectInterface(World& world, std::vector<UiCommand>& out);

// The part of rect an image with this fill shows, as triangles; whole is set (and nothing
// returned) when it shows all of it.
std::vector<Vec2> FillTriangles(const UiRect& rect, ImageFillMethod method, float amount, int origin,
                                bool clockwise, bool& whole);

// A sprite name to the built-in shape it asks for ("...Circle", "Knob", "Rounded...").
UiShape ShapeOfSprite(const std::string& sprite);

}  // namespace engine
