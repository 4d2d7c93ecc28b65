#pragma once
// Layout of an interface element inside its parent's rectangle (the nearest ancestor with a
// RectTransform, or the canvas):
//   anchorMin/anchorMax  fractions of the parent rectangle the element's corners hang from;
//                        equal anchors pin a point, different ones stretch with the parent
//   sizeDelta            size beyond the anchor span (the whole size for point anchors)
//   anchoredPosition     offset of the pivot from its spot between the anchors
//   pivot                fraction of the element's own rectangle it is placed and scaled by
// Values are in canvas units. The object's Transform local scale (x, y) scales the element and
// its children around the pivot; position and rotation of the Transform play no part.
// An object inside a canvas without a RectTransform covers its parent's rectangle.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The element's rectangle given its parent's, both in the parent's units, before scale.
    UiRect LayoutIn(const UiRect& parent) const;
    // In screen pixels.
    UiRect ScreenRect() const;
    // Stretches to the whole parent rectangle.
    void SetStretch();
};

// Where an element lies: its rectangle in its own units, and how those map to screen pixels
// (screen = origin + units * scale).
struct UiFrame {
    UiRect local;
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};

    Vec2 ToScreen(Vec2 p) const { return origin + p * scale; }
    UiRect Screen() const { return {ToScreen(local.min), ToScreen(local.max)}; }
};

// The frame of the whole screen, one unit per pixel.
UiFrame ScreenFrame(int screenWidth, int screenHeight);
// The frame of a child given its parent's: its own layout when it has a RectTransform, its
// parent's frame otherwise. A root canvas gets the canvas frame.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// Walks up to the root canvas (or the screen) and back down.
UiFrame FrameOf(const GameObject& obj);
inline UiRect ScreenRectOf(const GameObject& obj) {
    return FrameOf(obj).Screen();
}

}  // namespace engine
