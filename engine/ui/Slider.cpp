/*
 * Turns pointer positions and direct sets into a stored value, moves the fill and handle to match
 * and runs onValueChanged. Pointer input becomes a 0..1 fraction, then a value in the range, and
 * ends like the other sets in Place, which constrains, shows and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

float Slider::Constrain(float v) const {
    // std::clamp needs the lower bound first, so the bounds are sorted to let minValue 10 with
    // maxValue 0 work too.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Place(float v, bool notify) {
    const float before = value;
    value = Constrain(v);
    ShowValue();
    // Runs last, so a handler already sees the stored value and the moved rectangles.
    if (notify && value != before) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    // A stored value outside the range (set by content) counts as its clamped self.
    value = Constrain(value);
    // With range 0..1 and a stored 5, SetValue(1) finds 1 already in place and runs no event.
    Place(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Place(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A swapped one works: 7 in 10..0 gives -3 / -10 = 0.3.
    if (maxValue == minValue) return 0;
    return Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::PointerDown(const PointerEvent& e) {
    FollowPointer(e);
}
void Slider::PointerDrag(const PointerEvent& e) {
    FollowPointer(e);
}

void Slider::FollowPointer(const PointerEvent& e) {
    if (!IsInteractable()) return;
    const UiRect r = ScreenRectOf(gameObject());
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float length = r.max[axis] - r.min[axis];
    if (length <= 0) return;
    float t = Clamp01((e.position[axis] - r.min[axis]) / length);
    // Until here t grows rightwards or upwards. A press at y 250 in 100..300 gives 0.75, which
    // TopToBottom turns into 0.25.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::ShowValue() {
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = NormalizedValue();
    // With t at 0.25 the fill spans 0..0.25, or 0.75..1 when reversed, where the handle sits at
    // 0.75.
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* handle = handleRect.Get())
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
}

ZUVO_ENUM(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

ZUVO_COMPONENT(Slider, Selectable) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("direction", &Slider::direction);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Method("SetValue", &Slider::SetValue);
    t.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    t.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

}  // namespace engine
