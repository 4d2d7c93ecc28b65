// A stack-battle level as a player meets it, through the real executable and the shipped
// content: the mouse taps the start overlay, drags the soldiers away from a minus door and
// holds the button down at the tower.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;

// The first stack battle (Levels/Lv10): three soldiers a side start 20 units before a practice
// target, then a minus door on the left and a plus door on the right at 14 units, two pickups on
// the right; the tower stands about 24 seconds of running away.
Json PlayFirstStackLevel(const std::string& drag,
                         const std::string& shot = R"({"t": 26.0, "mouse": "down", "x": 540, "y": 960},)") {
    const test::TempDir dir;
    dir.Write("input.json", R"({"events": [
        {"t": 0.5, "mouse": "down", "x": 540, "y": 960}, {"t": 0.55, "mouse": "up"},)" +
                                drag + shot + R"(
        {"t": 39.0, "mouse": "up"}]})");
    const auto r = test::RunZuvo("--headless --seed 1 --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
                                 " --level " + std::to_string(test::PlaceOf(10)) + " --input " + dir.Path("input.json") +
                                 " --until level-end --max-seconds 60 --report " + dir.Path("report.json"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    return Json::parse(in, nullptr, false);
}

TEST(StackLevel, TheMousePlaysTheFirstBattleToTheFallenTower) {
    const Json dragged = PlayFirstStackLevel(R"(
        {"t": 0.8, "mouse": "down", "x": 540, "y": 800}, {"t": 0.85, "mouse": "move", "x": 700, "y": 800},
        {"t": 2.5, "mouse": "up"},)");
    ASSERT_TRUE(dragged.is_object());
    const Json& run = dragged["run"];
    EXPECT_EQ(run["levelAsset"], "Levels/Lv10");
    EXPECT_EQ(run["outcome"], "completed") << run.dump();
    EXPECT_EQ(run["endCause"], "finished");
    EXPECT_EQ(run["towerCubesSunk"], 5);
    // Every soldier went right before the minus door, and both pickups joined them.
    EXPECT_EQ(run["soldiersLeft"], 0) << run.dump();
    EXPECT_EQ(run["soldiersRight"], 8);
    EXPECT_GE(run["highestHex"].get<int>(), 3);
    EXPECT_GT(run["bulletsFired"].get<int>(), 100);

    const Json stayed = PlayFirstStackLevel("");
    EXPECT_EQ(stayed["run"]["outcome"], "completed") << stayed["run"].dump();
    EXPECT_LT(stayed["run"]["soldiersLeft"].get<int>() + stayed["run"]["soldiersRight"].get<int>(), 8)
        << "without the drag the minus door takes the left column's soldiers";
}

TEST(StackLevel, AFingerHeldFromTheRunIntoTheFinaleShootsTheTowerDown) {
    // Down to steer at the start and never lifted until long after the line-up.
    const Json held = PlayFirstStackLevel(R"(
        {"t": 0.8, "mouse": "down", "x": 540, "y": 800}, {"t": 0.85, "mouse": "move", "x": 700, "y": 800},)", "");
    ASSERT_TRUE(held.is_object());
    EXPECT_EQ(held["run"]["outcome"], "completed") << held["run"].dump();
    EXPECT_EQ(held["run"]["towerCubesSunk"], 5);
}

}  // namespace
