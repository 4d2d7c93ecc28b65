/*
 * Tests of the developer overlay's text and keys, without drawing it. DescribeTree turns a World
 * into indented lines of objects, components and field values; ShortValue makes those values
 * brief; OnKey controls visibility and reports whether a key was used.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/render/Light.h"
#include "engine/window/DevOverlay.h"

namespace engine {
namespace {

// Matches a part of a line, so leading spaces in the part set a least indent, not an exact one: "
// Player" would also match a deeper line.
bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(DevOverlay, TreeListsObjectsComponentsAndTheirFields) {
    World world;
    auto& player = world.CreateObject("Player");
    auto& eye = world.CreateObject("Eye", &player);
    eye.AddComponent<Camera>().fieldOfView = 45.5f;
    auto& lamp = world.CreateObject("Lamp");
    lamp.AddComponent<Light>().SetEnabled(false);
    lamp.SetActive(false);
    world.Step(1.0f / 60);

    const auto lines = DevOverlay::DescribeTree(world);
    EXPECT_TRUE(HasLine(lines, "  Player"));
    EXPECT_TRUE(HasLine(lines, "    Eye"));  // children are indented under parents
    EXPECT_TRUE(HasLine(lines, "- Camera"));
    EXPECT_TRUE(HasLine(lines, "fieldOfView=45.5"));  // values read through the registry
    EXPECT_TRUE(HasLine(lines, "rect={x: 0, y: 0, width: 1, height: 1}"));
    // Inactive objects and disabled components stay in the tree with a mark, so they can still be
    // found there.
    EXPECT_TRUE(HasLine(lines, "Lamp  (inactive)"));
    EXPECT_TRUE(HasLine(lines, "- Light (off)"));
    EXPECT_TRUE(HasLine(lines, "lightType=\"Directional\""));
}

TEST(DevOverlay, ValuesAreShortened) {
    // This is the float 0.3 widened to a double. Printing all its digits would hide the value that
    // was set.
    EXPECT_EQ(DevOverlay::ShortValue(Json(0.30000001192092896)), "0.3");
    EXPECT_EQ(DevOverlay::ShortValue(Json::array({1.0, -0.0, 2.5})), "[1, 0, 2.5]");
    EXPECT_EQ(DevOverlay::ShortValue(Json(true)), "true");
    // The limit counts the quote and the dots: 1 quote, 6 letters and 3 dots make 10 characters,
    // with no closing quote.
    EXPECT_EQ(DevOverlay::ShortValue(Json(std::string(80, 'x')), 10), "\"xxxxxx...");
    EXPECT_EQ(DevOverlay::ShortValue(Json(nullptr)), "null");
}

TEST(DevOverlay, F1TogglesAndPagingOnlyWhileShown) {
    DevOverlay overlay;
    // The result says whether the overlay took the key. While hidden it takes F1 but leaves
    // PageDown to others, and J is left alone even while it is shown.
    EXPECT_FALSE(overlay.OnKey("PageDown"));
    EXPECT_TRUE(overlay.OnKey("F1"));
    EXPECT_TRUE(overlay.Visible());
    EXPECT_TRUE(overlay.OnKey("PageDown"));
    EXPECT_FALSE(overlay.OnKey("J"));
    EXPECT_TRUE(overlay.OnKey("F1"));
    EXPECT_FALSE(overlay.Visible());
}

}  // namespace
}  // namespace engine
