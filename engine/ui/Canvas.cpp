/*
 * Computes how many screen pixels one canvas unit covers and registers the canvas with its world
 * while it is enabled. The scale is worked out from the fields and screen size at each call, so
 * changes to either show at once. IsRoot likewise walks the parents afresh.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasRegistry.h"

namespace engine {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric around the reference.
    const float w = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1080x1920 reference and a 2160x960 screen, w is 1 and h is -1; a match of 0.5 gives
    // 2^0 = 1, where averaging the ratios 2 and 0.5 would give 1.25.
    return std::exp2(w + (h - w) * match);
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(world().ScreenWidth(), world().ScreenHeight());
}

void Canvas::Enabled() {
    CanvasRegistry::Of(world()).Add(*this);
}

void Canvas::Disabled() {
    // The registry is looked up and may be absent, in which case there is nothing to remove.
    if (auto* registry = world().FindSystem<CanvasRegistry>()) registry->Remove(*this);
}

bool Canvas::IsRoot() const {
    for (const GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

ZUVO_ENUM(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");

ZUVO_COMPONENT(Canvas, Component) {
    t.Field("scaleMode", &Canvas::scaleMode);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
