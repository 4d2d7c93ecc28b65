// Every way a run can fail is met in some level: for each cause the game writes, the bot, aimed
// at it (`--bot lose:CAUSE`), fails a shipped level with exactly that cause, and the report
// lists it among the causes the level offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/bot/Bot.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct CauseCase {
    const char* cause;
    int asset;  // plays "Levels/Lv<asset>"
};

void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << "\"" << c.cause << "\" on Lv" << c.asset;
}

// A level that offers each cause ("duel lost" is written by the runner's duel and by the
// king's meeting with the boss).
const CauseCase kCauses[] = {
    {"fell", 1},      {"smashed", 2},    {"water", 3},  {"unpinned", 3},       {"chain empty", 2},
    {"duel lost", 9}, {"duel lost", 17}, {"eaten", 13}, {"columns empty", 10}, {"king down", 16},
};

// The causes written anywhere in the game's code when a level ends, except the two that are no
// failure of play.
std::set<std::string> CausesWrittenByTheGame() {
    const std::regex written(R"re((?:NoteEndCause|Fail_)\("([^"]+)"\))re");
    std::set<std::string> causes;
    const fs::path game = fs::path(ZUVO_TEST_CONTENT).parent_path() / "game";
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), written), end; m != end; ++m)
            causes.insert((*m)[1]);
    }
    causes.erase("finished");
    causes.erase("developer key");
    return causes;
}

TEST(FailCauses, EveryCauseTheGameWritesIsAimedAtAndProvenSomewhere) {
    const std::set<std::string> written = CausesWrittenByTheGame();
    ASSERT_FALSE(written.empty());
    const auto& known = game::bot::FailCauses();
    EXPECT_EQ(std::set<std::string>(known.begin(), known.end()), written)
        << "the bot's list of causes (game/bot/Bot.cpp) differs from those the game writes";
    std::set<std::string> proven;
    for (const CauseCase& c : kCauses) proven.insert(c.cause);
    EXPECT_EQ(proven, written) << "each cause needs a level in kCauses";
}

class FailCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(FailCause, TheBotAimedAtItFailsTheLevelWithIt) {
    const CauseCase& c = GetParam();
    const int place = test::PlaceOf(c.asset);
    ASSERT_GT(place, 0) << "Lv" << c.asset << " is not in the level order";
    const test::TempDir dir;
    const auto r =
        test::RunZuvo("--headless --seed 1 --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
                      " --level " + std::to_string(place) + " --bot 'lose:" + c.cause +
                      "' --until level-end --frames 7200 --report " + dir.Path("report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    const Json run = Json::parse(in, nullptr, false).value("run", Json());
    ASSERT_TRUE(run.is_object()) << r.out;
    EXPECT_EQ(run["bot"], std::string("lose:") + c.cause);
    const Json offered = run.value("failCauses", Json::array());
    EXPECT_NE(std::find(offered.begin(), offered.end(), c.cause), offered.end()) << run.dump();
    EXPECT_EQ(run["outcome"], "failed") << run.dump();
    EXPECT_EQ(run["endCause"], c.cause) << run.dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, FailCause, ::testing::ValuesIn(kCauses),
                         [](const ::testing::TestParamInfo<CauseCase>& info) {
                             std::string name;
                             for (const char* p = info.param.cause; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name + "OnLv" + std::to_string(info.param.asset);
                         });

}  // namespace
