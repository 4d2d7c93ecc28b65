#pragma once
// How a window maps onto the game's screen. The game is laid out for a 1080x1920 portrait
// reference; whatever the window's size, the game's screen is that reference scaled to fit
// the window and grown along the spare axis, so it is never smaller than the reference and
// has the window's shape. Window points (origin top-left, y down) become game pixels (origin
// bottom-left, y up); drawing maps game pixels onto the drawable's real pixels, which differ
// from window points on high-DPI displays.

#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct IntSize {
    int width = 0;
    int height = 0;
    bool operator==(const IntSize&) const = default;
};

class ScreenMapping {
public:
    static constexpr IntSize kReference{1080, 1920};

    ScreenMapping() = default;
    // window: size in points (what mouse events use); drawable: size in pixels (what GL draws).
    ScreenMapping(IntSize window, IntSize drawable, IntSize reference = kReference);

    IntSize Window() const { return window_; }
    IntSize Drawable() const { return drawable_; }
    IntSize Game() const { return game_; }

    // A window point (as mouse events give it) in game pixels. Points name pixels, so the
    // centre of the pixel is what is reported.
    Vec2 WindowToGame(Vec2 windowPoint) const;
    // A touch position given as fractions of the window (0..1, y down) in game pixels.
    Vec2 NormalizedToGame(Vec2 fraction) const;
    // Game pixels (origin bottom-left) to drawable pixels (origin bottom-left, as GL has it).
    Vec2 GameToDrawable(Vec2 gamePoint) const;
    UiRect GameToDrawable(const UiRect& gameRect) const;
    // Drawable pixels per game pixel along each axis.
    Vec2 DrawableScale() const;

    // The game's screen for a window of this size.
    static IntSize GameSize(IntSize window, IntSize reference = kReference);

private:
    IntSize window_{540, 960};
    IntSize drawable_{540, 960};
    IntSize game_{1080, 1920};
};

}  // namespace engine
