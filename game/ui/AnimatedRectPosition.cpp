// Interface elements are placed by their RectTransform, not by the Transform position, so clips
// that slide an element (the control hints' hand) animate its anchored position instead:
// "RectTransform.anchoredPosition.x" and ".y".

#include "engine/anim/AnimatedProperty.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    engine::RegisterAnimatedFloat<engine::RectTransform>(
        "RectTransform.anchoredPosition.x",
        [](const engine::RectTransform& r) { return r.anchoredPosition.x; },
        [](engine::RectTransform& r, float v) { r.anchoredPosition.x = v; });
    engine::RegisterAnimatedFloat<engine::RectTransform>(
        "RectTransform.anchoredPosition.y",
        [](const engine::RectTransform& r) { return r.anchoredPosition.y; },
        [](engine::RectTransform& r, float v) { r.anchoredPosition.y = v; });
    return true;
}();

}  // namespace

}  // namespace game
