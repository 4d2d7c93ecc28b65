// Every level of the level order, played by the bot through the real executable: `win` must
// complete it and `lose` must fail it, each within a bounded number of frames; the casual
// human-like player on a fixed seed must complete it too, so the difficulty curve cannot rise
// into a wall unnoticed. The cases are
// read from the shipped configuration, so a level added to the order is proven without an edit
// here. Each level and mode is its own test, so ctest runs them side by side.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"

namespace {

using Json = nlohmann::json;

// Two minutes of play at the headless frame time; every level ends well within it.
constexpr long kMaxFrames = 7200;

// Levels whose courses hold nothing that can fail a run yet: lose plays them to their end and
// reports them as not losable. A level leaves this table once something on it can fail a run.
// Lv7, Lv8 and Lv23 end in the multiplier finish, which cannot be lost by design.
const std::set<std::string> kNotLosable = {"Levels/Lv7", "Levels/Lv8", "Levels/Lv23"};

// The casual run plays seed 1 on levels a casual player always wins. The levels a casual player
// sometimes loses (below 100 % in the difficulty table, 20 seeds) are named here with a seed such
// a player wins: the proof that a person can win the level, while the table says how often.
const std::map<std::string, int> kCasualSeed = {
    {"Levels/Lv5", 1},   // 90 %: a spiked pair a few metres apart
    {"Levels/Lv19", 1},  // 90 %: the same
    {"Levels/Lv22", 3},  // 70 %: big blocks just past a wall and a boss who needs them shot
    {"Levels/Lv25", 1},  // 80 %: the sunset's second spiked pair, 6 m apart
    {"Levels/Lv29", 1},  // 85 %: spiked pairs on the winding coast
};

int SeedOf(const std::string& asset, const std::string& mode) {
    const auto it = kCasualSeed.find(asset);
    return mode == "human:casual" && it != kCasualSeed.end() ? it->second : 1;
}

struct ProofCase {
    int level = 0;  // the number the player sees
    std::string asset;
    std::string mode;  // the --bot argument
};

void PrintTo(const ProofCase& c, std::ostream* os) {
    *os << "level " << c.level << " " << c.mode;
}

std::vector<ProofCase> LevelOrderCases() {
    std::vector<ProofCase> cases;
    std::ifstream in(std::string(ZUVO_TEST_CONTENT) + "/assets/Config/GameConfig.json");
    const Json config = Json::parse(in, nullptr, false);
    if (config.is_discarded()) return cases;
    const Json& order = config["fields"]["levelOrder"];
    for (size_t i = 0; i < order.size(); ++i)
        for (const char* mode : {"win", "lose", "human:casual"})
            cases.push_back(
                {static_cast<int>(i) + 1, "Levels/Lv" + std::to_string(order[i].get<int>()), mode});
    return cases;
}

class BotProof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(BotProof, EndsTheLevelAsAskedWithinTheFrameBound) {
    const ProofCase& c = GetParam();
    const test::TempDir dir;
    const auto r =
        test::RunZuvo("--headless --seed " + std::to_string(SeedOf(c.asset, c.mode)) + " --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() + " --level " +
                      std::to_string(c.level) + " --bot " + c.mode + " --until level-end --frames " +
                      std::to_string(kMaxFrames) + " --report " + dir.Path("report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    const Json report = Json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    const Json& run = report["run"];
    ASSERT_TRUE(run.is_object()) << report.dump(2);
    EXPECT_EQ(run["level"], c.level);
    EXPECT_EQ(run["levelAsset"], c.asset);
    EXPECT_LT(report["frames"].get<long>(), kMaxFrames) << "the level did not end: " << run.dump();
    // The moments the pictures are taken at (scripts/moments.sh).
    EXPECT_TRUE(run["moments"].is_object()) << run.dump();

    const bool notLosable = kNotLosable.count(c.asset) > 0;
    if (c.mode != "lose" || notLosable) {
        EXPECT_EQ(run["outcome"], "completed") << run.dump();
        EXPECT_EQ(run["endCause"], "finished") << run.dump();
    }
    if (c.mode != "lose") return;
    if (notLosable) {
        EXPECT_EQ(run["losable"], false) << c.asset << " can be lost now: take it out of kNotLosable";
        return;
    }
    EXPECT_EQ(run["losable"], true) << run.dump();
    EXPECT_EQ(run["outcome"], "failed") << run.dump();
    EXPECT_NE(run["endCause"], "") << run.dump();
    EXPECT_NE(run["endCause"], "developer key") << "the bot loses as a player would";
    // The difficulty table says where each failure struck.
    ASSERT_TRUE(run.contains("endAt")) << run.dump();
    EXPECT_GT(run["endAt"].get<double>(), 0) << run.dump();
}

INSTANTIATE_TEST_SUITE_P(LevelOrder, BotProof, ::testing::ValuesIn(LevelOrderCases()),
                         [](const ::testing::TestParamInfo<ProofCase>& info) {
                             const std::string& m = info.param.mode;
                             const std::string mode = m == "win" ? "Win" : m == "lose" ? "Lose" : "Casual";
                             return "Level" + std::to_string(info.param.level) + mode;
                         });

}  // namespace
