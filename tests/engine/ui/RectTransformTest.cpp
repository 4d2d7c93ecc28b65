/*
 * Layout tests for the path from anchors, pivot, position and size to a rectangle in screen
 * pixels. The placement tests build a fresh World with a Canvas at the root, fill in RectTransform
 * fields, and read the rectangle at once, without stepping the world. Expected values are written
 * for a 1080-wide screen and multiplied by width / 1080, which works because both tested screens
 * are 9:16 and so scale alike in x and y. The CanvasScale tests then cover the scale factor
 * itself, including a taller screen where width and height disagree.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The tolerance is a thousandth of a pixel, enough for float rounding in the anchor and scale
// arithmetic. Edges are compared one by one without stopping, so a failure shows which of the four
// moved.
void ExpectRect(const UiRect& got, const UiRect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect at1080;  // pixels on a 1080x1920 screen; half of it on 540x960
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LayoutCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Coordinates start at the bottom-left. Where the two anchors meet, size is the element's own:
// CentrePoint spans 540 - 100 to 540 + 100 in x. Where they differ, size is added to the span
// between them: StretchWithMargin is 1080 - 40 = 1040 wide, and its centred pivot splits the loss
// into 20 a side. BottomBar mixes both: full width in x, and a height of 200 starting 50 above the
// bottom edge in y.
const LayoutCase kLayouts[] = {
    {"CentrePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
    {"BottomLeftPoint", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
    {"TopRightPoint", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {{970, 1810}, {1070, 1910}}},
    {"PivotMovesRectNotAnchor",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {0, 0},
     {200, 100},
     {{540, 860}, {740, 960}}},
    {"StretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1080, 1920}}},
    {"StretchWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1060, 1900}}},
    {"StretchWithOffset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {0, 0}, {{30, 0}, {1110, 1920}}},
    {"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 200}, {{0, 50}, {1080, 250}}},
    {"HalfWidthColumn", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {{540, 0}, {1080, 1920}}},
};

// The parameter pairs a layout with a screen width, so the nine layouts give eighteen tests.
class Layout : public testing::TestWithParam<std::tuple<LayoutCase, int>> {};

TEST_P(Layout, PlacesElementOnScreen) {
    const auto& [c, width] = GetParam();
    const float k = static_cast<float>(width) / 1080.0f;
    World world;
    // Multiplying before dividing keeps the integer height exact: 1080 gives 1920 and 540 gives
    // 960. A width that is not a multiple of 9 would be cut down and no longer match the scaled
    // expectations.
    world.SetScreenSize(width, width * 16 / 9);
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& rt = world.CreateObject("E", &canvas).AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    ExpectRect(rt.ScreenRect(), {c.at1080.min * k, c.at1080.max * k});
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout,
                         testing::Combine(testing::ValuesIn(kLayouts), testing::Values(1080, 540)),
                         [](const auto& info) {
                             // Test names must be unique and hold just letters, digits and
                             // underscores, so the names in kLayouts have no spaces, and the width
                             // tells the two runs apart, as in CentrePoint_540.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

class NestedLayout : public testing::TestWithParam<int> {};

TEST_P(NestedLayout, ChildrenLayOutInParentRectAndFollowItsScale) {
    const int width = GetParam();
    const float k = static_cast<float>(width) / 1080.0f;
    World world;
    world.SetScreenSize(width, width * 16 / 9);
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& panel = world.CreateObject("Panel", &canvas);
    auto& prt = panel.AddComponent<RectTransform>();
    prt.SetStretch();
    // Takes 20 units off each side, so the panel spans (20, 20) to (1060, 1900). The expectations
    // for both of its children start from that rectangle, not from the screen.
    prt.sizeDelta = {-40, -40};
    // Pinned to the panel's bottom-right corner.
    auto& corner = world.CreateObject("Corner", &panel).AddComponent<RectTransform>();
    // Anchor and pivot share the corner (1, 0), which is (1060, 20) in the panel. The 100-unit
    // square therefore grows left and up from there, to 960 in x and 120 in y.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 0};
    corner.sizeDelta = {100, 100};
    ExpectRect(corner.ScreenRect(), {Vec2(960, 20) * k, Vec2(1060, 120) * k});

    // An object without a RectTransform covers its parent.
    auto& plain = world.CreateObject("Plain", &panel);
    ExpectRect(ScreenRectOf(plain), {Vec2(20, 20) * k, Vec2(1060, 1900) * k});

    // Scale of the Transform shrinks the element about its pivot, and its children with it.
    auto& badge = world.CreateObject("Badge", &canvas);
    auto& brt = badge.AddComponent<RectTransform>();
    brt.anchorMin = brt.anchorMax = {0, 0};
    brt.pivot = {0, 0};
    brt.anchoredPosition = {100, 100};
    brt.sizeDelta = {200, 100};
    // With the pivot at the lower-left corner, (100, 100) stays fixed while 200 x 100 becomes 100
    // x 400 / 2, that is 100 wide and 200 high, ending at (200, 300).
    badge.transform().SetLocalScale({0.5f, 2, 1});
    ExpectRect(brt.ScreenRect(), {Vec2(100, 100) * k, Vec2(200, 300) * k});
    auto& inner = world.CreateObject("Inner", &badge).AddComponent<RectTransform>();
    inner.anchorMin = inner.anchorMax = {1, 1};
    inner.pivot = {1, 1};
    inner.sizeDelta = {20, 10};
    // The parent's scale turns 20 x 10 into 10 x 20, hung from the badge's scaled top-right corner
    // at (200, 300).
    ExpectRect(inner.ScreenRect(), {Vec2(190, 280) * k, Vec2(200, 300) * k});
}

INSTANTIATE_TEST_SUITE_P(Screens, NestedLayout, testing::Values(1080, 540),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

TEST(CanvasScale, MatchesWidthHeightOrBetween) {
    // No World is needed here: the scale follows from the canvas fields and the size passed in.
    // The untouched fields give 1 at 1080 x 1920, the reference size.
    Canvas canvas;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(540, 960), 0.5f);
    // A taller phone: width decides at 0, height at 1, the geometric mean halfway.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(1080, 2340), 1.0f);
    canvas.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(1080, 2340), 2340.0f / 1920.0f);
    canvas.matchWidthOrHeight = 0.5f;
    // The height ratio is 2340 / 1920 = 1.21875 and the width ratio 1, so halfway gives about
    // 1.104. An arithmetic mean would give about 1.109 and fail.
    EXPECT_NEAR(canvas.ScaleFactor(1080, 2340), std::sqrt(2340.0f / 1920.0f), 1e-5f);
    // In this mode the screen size and the match setting no longer count, and scaleFactor comes
    // back as it is.
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(1080, 2340), 2.0f);
}

TEST(CanvasScale, TopAnchoredElementStaysAtTopOfTallScreen) {
    World world;
    world.SetScreenSize(1080, 2340);
    auto& root = world.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 1;
    auto& bar = world.CreateObject("Bar", &root).AddComponent<RectTransform>();
    bar.anchorMin = bar.anchorMax = bar.pivot = {0.5f, 1};
    bar.sizeDelta = {100, 100};
    const float s = 2340.0f / 1920.0f;
    // The anchor sits on the real screen, at (540, 2340), while the size is scaled by 1.21875. The
    // bar is thus 121.875 pixels square, with its top edge exactly on the screen's edge.
    ExpectRect(bar.ScreenRect(), {{540 - 50 * s, 2340 - 100 * s}, {540 + 50 * s, 2340}});
}

}  // namespace
