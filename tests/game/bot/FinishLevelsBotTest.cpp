// The bot proves the levels that end in a finish section: run as a user would run it, each
// level is played to its end and the report says how.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"

namespace {

struct FinishRun {
    const char* name;
    int asset;  // plays "Levels/Lv<asset>"
    const char* bot;
    const char* outcome;
    const char* endCause;
    bool losable;
    const char* stat;  // a run statistic of the finish and the value the bot reaches
    int value;
};

// Shown by name in test listings.
void PrintTo(const FinishRun& c, std::ostream* os) {
    *os << c.name;
}

class FinishLevels : public ::testing::TestWithParam<FinishRun> {};

TEST_P(FinishLevels, TheBotPlaysThemToTheirEnd) {
    const FinishRun& c = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zuvo-finish-" + std::string(c.name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const auto r = test::RunZuvo("--headless --content " ZUVO_TEST_CONTENT " --data-dir " + dir.string() +
                                 " --seed 3 --level " + std::to_string(test::PlaceOf(c.asset)) + " --bot " + c.bot +
                                 " --until level-end --max-seconds 120 --report -");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto start = r.out.find('{');
    ASSERT_NE(start, std::string::npos) << r.out;
    const auto run = nlohmann::json::parse(r.out.substr(start))["run"];
    EXPECT_EQ(run["outcome"], c.outcome) << run.dump();
    EXPECT_EQ(run["endCause"], c.endCause) << run.dump();
    EXPECT_EQ(run["losable"], c.losable) << run.dump();
    EXPECT_EQ(run[c.stat], c.value) << run.dump();
}

// Lv7 has four UFOs and six targets, Lv8 eight UFOs and twelve: a winning flight breaks a target
// with every UFO. The multiplier finish cannot be lost: flown straight, it still completes.
// The duel's opponent falls to two strong blows; three lost exchanges fail the level.
INSTANTIATE_TEST_SUITE_P(
    Runs, FinishLevels,
    ::testing::Values(FinishRun{"ShortLaneWon", 7, "win", "completed", "finished", false, "multiplier", 4},
                      FinishRun{"ShortLaneFlownStraight", 7, "lose", "completed", "finished", false,
                                "multiplier", 2},
                      FinishRun{"LongLaneWon", 8, "win", "completed", "finished", false, "multiplier", 8},
                      FinishRun{"DuelWon", 9, "win", "completed", "finished", true, "exchangesWon", 2},
                      FinishRun{"DuelLost", 9, "lose", "failed", "duel lost", true, "exchangesLost", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
