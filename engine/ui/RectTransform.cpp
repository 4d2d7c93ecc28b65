/*
 * Resolves anchors, pivots, scales and canvas scaling into screen rectangles. FrameOf climbs to
 * the top by recursion and applies ChildFrame on the way down, each step laying the element out in
 * its parent's rectangle; Screen() then maps the result to pixels. Rectangles keep the parent's
 * coordinates rather than starting again at zero, so layout has to add the parent's min corner.
 */
#include "engine/ui/RectTransform.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiRect RectTransform::LayoutIn(const UiRect& parent) const {
    const Vec2 parentSize = parent.Size();
    const Vec2 anchorLo = parent.min + anchorMin * parentSize;
    const Vec2 anchorHi = parent.min + anchorMax * parentSize;
    const Vec2 size = (anchorHi - anchorLo) + sizeDelta;
    // With the default values in a 200 by 100 parent at (0, 0), pivotAt is (100, 50) and the
    // rectangle runs from (50, 0) to (150, 100).
    const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

UiRect RectTransform::ScreenRect() const {
    return ScreenRectOf(gameObject());
}

void RectTransform::SetStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

UiFrame ScreenFrame(int screenWidth, int screenHeight) {
    UiFrame f;
    f.local = {{0, 0}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    return f;
}

namespace {

UiFrame CanvasFrame(const Canvas& canvas) {
    const int w = canvas.world().ScreenWidth(), h = canvas.world().ScreenHeight();
    const float s = canvas.ScaleFactor(w, h);
    UiFrame f;
    // Units times scale gives pixels again: 1920 pixels at factor 2 are 960 units.
    f.local = {{0, 0}, {static_cast<float>(w) / s, static_cast<float>(h) / s}};
    f.scale = {s, s};
    return f;
}

const Canvas* RootCanvasOn(const GameObject& obj) {
    const Canvas* c = obj.GetComponent<Canvas>();
    return c && c->IsRoot() ? c : nullptr;
}

}  // namespace

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    // A root canvas starts afresh, whatever its parent's frame or own RectTransform says.
    if (const Canvas* canvas = RootCanvasOn(child)) return CanvasFrame(*canvas);
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const UiRect rect = rt->LayoutIn(parent.local);
    const Vec2 scale(child.transform().LocalScale());
    const Vec2 pivotAt = rect.min + rect.Size() * rt->pivot;
    UiFrame f;
    f.local = rect;
    // For pivotAt 100, parent origin 0, parent scale 2 and own scale 0.5, the origin is 100 and
    // the scale 1, so the pivot still maps to 200.
    f.scale = parent.scale * scale;
    // Scaling about the pivot: pivotAt stays where it was in the parent's frame.
    f.origin = parent.origin + parent.scale * pivotAt * (Vec2(1, 1) - scale);
    return f;
}

UiFrame FrameOf(const GameObject& obj) {
    const GameObject* parent = obj.Parent();
    const UiFrame up =
        parent ? FrameOf(*parent) : ScreenFrame(obj.world().ScreenWidth(), obj.world().ScreenHeight());
    return ChildFrame(up, obj);
}

ZUVO_COMPONENT(RectTransform, Component) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
