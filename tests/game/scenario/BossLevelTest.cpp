// A boss level through the real executable: what the run report says of the king, the boss and
// the obstacles when the bot wins the domino level and when it lets the blocks through.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;

Json PlayDominoLevel(const char* mode) {
    const test::TempDir dir;
    const auto r = test::RunZuvo("--headless --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() + " --seed 3 --level " +
                                 std::to_string(test::PlaceOf(17)) + " --bot " + mode +
                                 " --until level-end --frames 7200 --report " + dir.Path("report.json"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    const Json report = Json::parse(in, nullptr, false);
    return report.is_object() ? report["run"] : Json();
}

TEST(BossLevel, TheReportCountsThePowersAndWhatFell) {
    const Json won = PlayDominoLevel("win");
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["levelAsset"], "Levels/Lv17");
    EXPECT_EQ(won["outcome"], "completed") << won.dump();
    EXPECT_GE(won["kingPower"].get<float>(), won["enemyPower"].get<float>()) << "the king kept enough power";
    EXPECT_EQ(won["dominoesFelled"], 40) << "every row knocked over by its cylinder";
    EXPECT_GE(won["blocksFelled"].get<int>(), 2);
    EXPECT_TRUE(won.contains("soldiersLostToWalls"));

    const Json lost = PlayDominoLevel("lose");
    EXPECT_EQ(lost["outcome"], "failed") << lost.dump();
    EXPECT_EQ(lost["endCause"], "king down");
    EXPECT_EQ(lost["kingPower"], 0);
}

}  // namespace
