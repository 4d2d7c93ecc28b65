#pragma once
// Easing curves: map a time fraction 0..1 to a progress fraction. Every curve starts at 0 and
// ends at 1; Back and Elastic overshoot in between.

namespace engine {

// Content names these by their identifiers ("Linear", "OutQuad", ...). Keep the order in step
// with the names registered in Ease.cpp.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine
