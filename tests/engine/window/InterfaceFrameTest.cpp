/*
 * Builds small interface trees in a World and checks the flat list of draw commands that
 * CollectInterface makes from them: their order, pixel rectangles, font sizes and tints. The
 * fixture's helpers create canvases and elements, and a test then steps the world where component
 * state or input has to take effect before it collects. The fill and sprite tests need no world:
 * they call FillTriangles and ShapeOfSprite directly and check the returned geometry or shape.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/InterfaceFrame.h"

namespace engine {
namespace {

// A 1080x1920 screen; elements are placed by their pixel rectangle from the parent's bottom-left.
class InterfaceFrameTest : public ::testing::Test {
protected:
    // Creates the object without a parent, so each canvas is the root of its own tree and its name
    // starts the command paths.
    GameObject& MakeCanvas(const char* name, int sortOrder = 0) {
        auto& obj = world.CreateObject(name);
        obj.AddComponent<Canvas>().sortOrder = sortOrder;
        return obj;
    }
    // With both anchors and the pivot at the parent's bottom-left, anchoredPosition is the
    // lower-left corner and sizeDelta the plain size: {100, 200} to {500, 800} becomes position
    // (100, 200) and size (400, 600).
    GameObject& MakeElement(const char* name, GameObject& parent, Vec2 min, Vec2 max) {
        auto& obj = world.CreateObject(name, &parent);
        auto& rt = obj.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = max - min;
        return obj;
    }
    // Does not step the world, so input queued just before this call is not yet visible in the
    // commands. Tests that press or release a finger step first.
    std::vector<UiCommand> Collect() {
        std::vector<UiCommand> out;
        CollectInterface(world, out);
        return out;
    }
    World world;
};

TEST_F(InterfaceFrameTest, CommandsFollowSortOrderAndTreeOrderInScreenPixels) {
    // Created before Back although it must draw after it, so creation order alone would fail the
    // test.
    auto& top = MakeCanvas("Top", 5);
    MakeElement("Cover", top, {0, 0}, {1080, 1920}).AddComponent<Image>().color = Color{0, 0, 0, 0.5f};
    auto& back = MakeCanvas("Back", 0);
    auto& panel = MakeElement("Panel", back, {100, 200}, {500, 800});
    panel.AddComponent<Image>();
    // Placed relative to the panel: its corner (10, 10) lands at (110, 210) on the screen, and
    // (210, 60) at (310, 260).
    auto& label = MakeElement("Label", panel, {10, 10}, {210, 60});
    auto& text = label.AddComponent<Text>();
    text.text = "Hi";
    text.fontSize = 40;
    MakeElement("Hidden", panel, {0, 0}, {10, 10}).AddComponent<Image>();
    // It has an Image and would give a fourth command if it were active; the count of three below
    // proves it is skipped.
    world.Find("Back/Panel/Hidden")->SetActive(false);
    world.Step(1.0f / 60);

    const auto cmds = Collect();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].path, "Back/Panel");
    EXPECT_EQ(cmds[1].path, "Back/Panel/Label");
    EXPECT_EQ(cmds[2].path, "Top/Cover");  // the higher sort order draws last, on top
    EXPECT_EQ(cmds[0].rect, (UiRect{{100, 200}, {500, 800}}));
    EXPECT_EQ(cmds[1].rect, (UiRect{{110, 210}, {310, 260}}));
    EXPECT_EQ(cmds[1].kind, UiCommand::Kind::Text);
    EXPECT_EQ(cmds[1].text, "Hi");
    EXPECT_FLOAT_EQ(cmds[1].fontSize, 40);
}

TEST_F(InterfaceFrameTest, ScaledCanvasesScaleRectsAndFontSizes) {
    world.SetScreenSize(540, 960);  // half the reference: everything at half size
    auto& canvas = MakeCanvas("Canvas");
    auto& text = MakeElement("Label", canvas, {100, 100}, {300, 200}).AddComponent<Text>();
    text.text = "x";
    text.fontSize = 36;
    const auto cmds = Collect();
    ASSERT_EQ(cmds.size(), 1u);
    // The scale is 540 / 1080 = 0.5, so {100, 100} to {300, 200} halves to {50, 50} to {150, 100},
    // and the font goes from 36 to 18.
    EXPECT_EQ(cmds[0].rect, (UiRect{{50, 50}, {150, 100}}));
    EXPECT_FLOAT_EQ(cmds[0].fontSize, 18);
}

TEST_F(InterfaceFrameTest, GroupsFadeAndControlsShowPressedAndDisabledStates) {
    auto& canvas = MakeCanvas("Canvas");
    auto& group = MakeElement("Group", canvas, {0, 0}, {1080, 1920});
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& live = MakeElement("Live", group, {100, 100}, {300, 200});
    live.AddComponent<Image>().color = Color{1, 0, 0, 0.8f};
    live.AddComponent<Button>();
    auto& off = MakeElement("Off", group, {400, 100}, {600, 200});
    // The image keeps its default colour, so the command shows the disabled tint itself, with only
    // its alpha halved by the group.
    off.AddComponent<Image>();
    off.AddComponent<Button>().interactable = false;
    world.Step(1.0f / 60);

    auto cmds = Collect();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.4f);  // 0.8 of the image times 0.5 of the group
    EXPECT_FLOAT_EQ(cmds[0].color.r, 1);
    EXPECT_FLOAT_EQ(cmds[1].color.r, kDisabledTint.r);
    EXPECT_FLOAT_EQ(cmds[1].color.a, kDisabledTint.a * 0.5f);

    // Held down, the live button darkens; released, it is back.
    world.input().PressFinger(0, {200, 150});
    world.Step(1.0f / 60);
    cmds = Collect();
    EXPECT_FLOAT_EQ(cmds[0].color.r, kPressedTint.r);
    world.input().ReleaseFinger(0);
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(Collect()[0].color.r, 1);
}

TEST(InterfaceFill, FilledPartCoversItsShareOfTheRectangle) {
    // Sums half the cross product of each vertex triple. The absolute value makes winding
    // irrelevant, and overlapping triangles count twice, so an overlap shows up as too much area.
    auto area = [](const std::vector<Vec2>& tris) {
        double a = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
            a += std::abs(u.x * v.y - u.y * v.x) * 0.5;
        }
        return a;
    };
    // The wide rectangle does not start at zero, which exposes any fill that forgets to add the
    // rectangle's corner.
    const UiRect square{{0, 0}, {100, 100}}, wide{{10, 20}, {410, 120}};
    // Amounts that are not quarter turns use the square only. In the 400 x 100 rectangle, a 45
    // degree sweep from straight down covers 1250 of 40000 square pixels, a 32nd and not an
    // eighth.
    struct Case {
        ImageFillMethod method;
        UiRect rect;
        float amount;
    } cases[] = {
        {ImageFillMethod::Horizontal, wide, 0.3f},
        {ImageFillMethod::Vertical, wide, 0.75f},
        {ImageFillMethod::Radial360, square, 0.125f},
        {ImageFillMethod::Radial360, square, 0.625f},
        // On any rectangle quarter turns cover quarters.
        {ImageFillMethod::Radial360, wide, 0.25f},
        {ImageFillMethod::Radial360, wide, 0.75f},
    };
    for (const auto& c : cases)
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false}) {
                // Starts as the opposite of the expected result, so the check also proves that
                // FillTriangles writes the flag.
                bool whole = true;
                const auto tris = FillTriangles(c.rect, c.method, c.amount, origin, clockwise, whole);
                EXPECT_FALSE(whole);
                EXPECT_NEAR(area(tris), c.amount * c.rect.Width() * c.rect.Height(), 0.1)
                    << static_cast<int>(c.method) << " " << c.amount << " origin " << origin;
                // The area alone would accept a shape of the right size in the wrong place, so
                // each vertex must also lie within the rectangle.
                for (const Vec2& p : tris)
                    EXPECT_TRUE(p.x >= c.rect.min.x - 1e-3f && p.x <= c.rect.max.x + 1e-3f &&
                                p.y >= c.rect.min.y - 1e-3f && p.y <= c.rect.max.y + 1e-3f);
            }
    // Both a full and an empty fill return no triangles; only the flag tells a caller whether to
    // draw the whole rectangle or nothing.
    bool whole = false;
    EXPECT_TRUE(FillTriangles(square, ImageFillMethod::Radial360, 1, 0, true, whole).empty());
    EXPECT_TRUE(whole);
    // The flag is still true from the full fill, so this call has to clear it.
    EXPECT_TRUE(FillTriangles(square, ImageFillMethod::Horizontal, 0, 0, true, whole).empty());
    EXPECT_FALSE(whole);
}

TEST(InterfaceFill, RadialFillStartsAtItsOriginAndTurnsItsWay) {
    const UiRect square{{0, 0}, {100, 100}};
    bool whole = false;
    // A quarter from the bottom, clockwise (y up): the bottom-left quarter.
    auto tris = FillTriangles(square, ImageFillMethod::Radial360, 0.25f, 0, true, whole);
    for (const Vec2& p : tris) EXPECT_TRUE(p.x <= 50.01f && p.y <= 50.01f) << p.x << "," << p.y;
    // The same quarter turned the other way covers the bottom-right, so x is now at least 50.
    tris = FillTriangles(square, ImageFillMethod::Radial360, 0.25f, 0, false, whole);
    for (const Vec2& p : tris) EXPECT_TRUE(p.x >= 49.99f && p.y <= 50.01f) << p.x << "," << p.y;
    // Horizontal from the right edge.
    tris = FillTriangles(square, ImageFillMethod::Horizontal, 0.2f, 1, true, whole);
    // Origin 1 is the right edge: a fifth of 100 pixels is the strip from x = 80 to 100.
    for (const Vec2& p : tris) EXPECT_GE(p.x, 80 - 1e-3f);
}

TEST(InterfaceFill, SpriteNamesChooseBuiltInShapes) {
    EXPECT_EQ(ShapeOfSprite(""), UiShape::Rect);
    EXPECT_EQ(ShapeOfSprite("RoundedPanel"), UiShape::Rounded);
    EXPECT_EQ(ShapeOfSprite("Knob"), UiShape::Circle);
    EXPECT_EQ(ShapeOfSprite("WhiteCircle"), UiShape::Circle);
}

}  // namespace
}  // namespace engine
