#pragma once
// A value between minValue and maxValue set by pressing or dragging along the control (music
// and sound volume). onValueChanged runs once for each change of the value, never for a set
// that leaves it where it was. The optional fill and handle rectangles follow the value.

#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    FloatEvent onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Always within minValue..maxValue (rounded with wholeNumbers).
    float Value() const { return Constrain(value); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void Created() override { SetValueWithoutNotify(value); }
    void PointerDown(const PointerEvent& e) override;
    void PointerDrag(const PointerEvent& e) override;

private:
    float Constrain(float v) const;
    void Place(float v, bool notify);
    void FollowPointer(const PointerEvent& e);
    void ShowValue();
};

}  // namespace engine
