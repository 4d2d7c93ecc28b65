#include <gtest/gtest.h>

#include "engine/window/ScreenMapping.h"

namespace engine {
namespace {

TEST(ScreenMapping, GameScreenFitsTheReferenceAndKeepsTheWindowShape) {
    struct Case {
        IntSize window, game;
    } cases[] = {
        {{540, 960}, {1080, 1920}},  // the default window: exactly the reference
        {{1080, 1920}, {1080, 1920}}, {{1080, 960}, {2160, 1920}},  // wider: height fits, width grows
        {{540, 1200}, {1080, 2400}},                                // taller: width fits, height grows
        {{1920, 1080}, {3413, 1920}}, {{0, 0}, {1920, 1920}},  // a degenerate size counts as a 1 x 1 window
    };
    for (const auto& c : cases) {
        const IntSize g = ScreenMapping::GameSize(c.window);
        EXPECT_EQ(g, c.game) << c.window.width << "x" << c.window.height << " -> " << g.width << "x"
                             << g.height;
    }
}

TEST(ScreenMapping, WindowPointsBecomeGamePixelsWithYUp) {
    const ScreenMapping m({540, 960}, {540, 960});
    // The top-left point of the window is near the game's top-left, y counted from the bottom.
    EXPECT_EQ(m.WindowToGame({0, 0}), Vec2(1, 1919));
    EXPECT_EQ(m.WindowToGame({539, 959}), Vec2(1079, 1));
    EXPECT_EQ(m.WindowToGame({269.5f, 479.5f}), Vec2(540, 960));
    // Touch positions come as fractions of the window, y down.
    EXPECT_EQ(m.NormalizedToGame({0, 0}), Vec2(0, 1920));
    EXPECT_EQ(m.NormalizedToGame({1, 1}), Vec2(1080, 0));
}

TEST(ScreenMapping, HighDensityDrawablesScaleGamePixelsNotPoints) {
    // A 2x display: same points, twice the pixels.
    const ScreenMapping m({540, 960}, {1080, 1920});
    EXPECT_EQ(m.Game(), (IntSize{1080, 1920}));
    EXPECT_EQ(m.DrawableScale(), Vec2(1, 1));
    EXPECT_EQ(m.WindowToGame({0, 0}), Vec2(1, 1919));
    const ScreenMapping small({540, 960}, {540, 960});
    const UiRect r = small.GameToDrawable(UiRect{{100, 200}, {300, 600}});
    EXPECT_EQ(r.min, Vec2(50, 100));
    EXPECT_EQ(r.max, Vec2(150, 300));
}

}  // namespace
}  // namespace engine
