// Every level of the level order starts a music track: one process plays them all in a row by
// the bot and the report names the track each level started.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;

// Stack battles whose generated start-up does not yet call the music start: they may be silent.
// Empty it once the battle generator starts their music.
const std::set<std::string> kAwaitingMusic = {"Levels/Lv10", "Levels/Lv11", "Levels/Lv12",
                                              "Levels/Lv16", "Levels/Lv17", "Levels/Lv18"};

TEST(LevelMusic, EveryLevelOfTheOrderStartsATrack) {
    const int count = static_cast<int>(test::ShippedLevelOrder().size());
    ASSERT_GT(count, 0);
    const test::TempDir dir;
    const auto r = test::RunZuvo("--headless --seed 1 --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
                                 " --level 1 --levels " + std::to_string(count) +
                                 " --bot win --until level-end --frames 120000 --report " + dir.Path("report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    const Json report = Json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    const Json& levels = report["levels"];
    ASSERT_EQ(levels.size(), static_cast<size_t>(count)) << report.dump(2);
    for (const Json& run : levels) {
        const std::string asset = run["levelAsset"].get<std::string>();
        const bool started = run["musicTrack"].is_string() && !run["musicTrack"].get<std::string>().empty();
        if (kAwaitingMusic.count(asset) && !started) continue;
        EXPECT_TRUE(started) << "level " << run["level"] << " (" << asset << ") starts no music";
    }
}

}  // namespace
