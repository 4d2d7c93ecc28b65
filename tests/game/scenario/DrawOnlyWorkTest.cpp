// A headless run skips the work that only feeds the picture (turning looks, laying skin pieces
// and shadows on zombies). Nothing the game decides may change with it: the bot's report of a
// level is the same, bit for bit, with that work done (--draw-work) and skipped. One level of
// each kind is played through the real executable, a zombie course lost as well as won.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/SameJson.h"
#include "tests/support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;

struct DrawCase {
    int asset = 0;  // Levels/Lv<asset>
    const char* kind = "";
    const char* bot = "win";
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.kind << " Lv" << c.asset << " " << c.bot;
}

// What the clock gives a run differs between any two runs; everything else must not.
Json WithoutClock(const Json& v) {
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "wallSeconds" && it.key() != "realSeconds" && it.key() != "playTime" &&
                it.key() != "memory" && it.key() != "fireTime")
                out[it.key()] = WithoutClock(*it);
        return out;
    }
    if (v.is_array()) {
        Json out = Json::array();
        for (const Json& x : v) out.push_back(WithoutClock(x));
        return out;
    }
    if (v.is_string()) {
        static const std::regex login(R"((lastLoginTime\\?"\s*:\s*\\?")\d+)");
        return std::regex_replace(v.get<std::string>(), login, "$1-");
    }
    return v;
}

Json Report(const DrawCase& c, bool drawWork) {
    const test::TempDir dir;
    const auto r = test::RunZuvo(std::string("--headless --seed 1 --content ") + ZUVO_TEST_CONTENT + " --data-dir " +
                                 dir.Path() + " --level " + std::to_string(test::PlaceOf(c.asset)) + " --bot " + c.bot +
                                 " --until level-end --frames 7200 --report " + dir.Path("report.json") +
                                 (drawWork ? " --draw-work" : ""));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    return WithoutClock(Json::parse(in, nullptr, false));
}

class DrawOnlyWork : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawOnlyWork, SkippingItChangesNothingTheBotReports) {
    const DrawCase& c = GetParam();
    ASSERT_GT(test::PlaceOf(c.asset), 0) << "not in the level order";
    const Json skipped = Report(c, false);
    const Json done = Report(c, true);
    ASSERT_TRUE(skipped.is_object() && skipped["run"].is_object()) << skipped.dump(2);
    EXPECT_EQ(skipped["run"]["levelAsset"], "Levels/Lv" + std::to_string(c.asset));
    EXPECT_TRUE(test::SameJson(skipped, done)) << "skipped:\n" << skipped.dump(2) << "\ndone:\n" << done.dump(2);
}

INSTANTIATE_TEST_SUITE_P(OneOfEachKind, DrawOnlyWork,
                         ::testing::Values(DrawCase{1, "runner"}, DrawCase{7, "multiplier finish"},
                                           DrawCase{9, "duel"}, DrawCase{10, "stack battle"},
                                           DrawCase{16, "boss battle"}, DrawCase{15, "zombie course"},
                                           DrawCase{13, "zombie course", "lose"}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             std::string kind = info.param.kind;
                             std::replace(kind.begin(), kind.end(), ' ', '_');
                             return kind + "_Lv" + std::to_string(info.param.asset) + "_" + info.param.bot;
                         });

}  // namespace
