/*
 * Converts between window points, game pixels and drawable pixels. The constructor fixes the three
 * sizes and nothing here changes them later, so the conversions are plain scaling. Input goes
 * through WindowToGame or NormalizedToGame, which flip y; output goes through GameToDrawable,
 * which does not.
 */
#include "engine/window/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps zero or negative sizes out of the divisions below.
int AtLeastOne(int v) {
    return std::max(1, v);
}
}  // namespace

// game_ is computed from window_, which is declared first and so is already clamped; the member
// order matters.
ScreenMapping::ScreenMapping(IntSize window, IntSize drawable, IntSize reference)
    : window_{AtLeastOne(window.width), AtLeastOne(window.height)},
      drawable_{AtLeastOne(drawable.width), AtLeastOne(drawable.height)},
      game_(GameSize(window_, reference)) {}

// A 1000x1000 window with the 1080x1920 reference gives s = min(0.926, 0.521), so the game is
// 1920x1920: the height matches and the width grows.
IntSize ScreenMapping::GameSize(IntSize window, IntSize reference) {
    const double w = AtLeastOne(window.width), h = AtLeastOne(window.height);
    const double rw = AtLeastOne(reference.width), rh = AtLeastOne(reference.height);
    // Window points per game pixel: the reference just fits.
    const double s = std::min(w / rw, h / rh);
    return {AtLeastOne(static_cast<int>(std::lround(w / s))),
            AtLeastOne(static_cast<int>(std::lround(h / s)))};
}

// With a 540x960 window and a 1080x1920 game, point (0, 0) becomes (1, 1919).
Vec2 ScreenMapping::WindowToGame(Vec2 p) const {
    const float sx = static_cast<float>(game_.width) / static_cast<float>(window_.width);
    const float sy = static_cast<float>(game_.height) / static_cast<float>(window_.height);
    return {(p.x + 0.5f) * sx, (static_cast<float>(window_.height) - p.y - 0.5f) * sy};
}

Vec2 ScreenMapping::NormalizedToGame(Vec2 f) const {
    return {f.x * static_cast<float>(game_.width), (1.0f - f.y) * static_cast<float>(game_.height)};
}

Vec2 ScreenMapping::DrawableScale() const {
    return {static_cast<float>(drawable_.width) / static_cast<float>(game_.width),
            static_cast<float>(drawable_.height) / static_cast<float>(game_.height)};
}

Vec2 ScreenMapping::GameToDrawable(Vec2 p) const {
    return p * DrawableScale();
}

UiRect ScreenMapping::GameToDrawable(const UiRect& r) const {
    return {GameToDrawable(r.min), GameToDrawable(r.max)};
}

}  // namespace engine
