// The zuvo executable as a user or CI runs it: exit codes, messages and the run report.

#include <gtest/gtest.h>

#include "tests/support/RunZuvo.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using Result = test::ZuvoResult;

// Gives a test a data folder path of its own: the name keeps the tests apart, and the process id
// keeps test programs running side by side apart. Anything left there by an earlier process with
// the same id is deleted, so no stored data leaks into the run. The folder itself is not created
// here.
std::string TempDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("zuvo-cli-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(CommandLine, HelpAndBadArgumentsHaveTheirExitCodes) {
    const Result help = test::RunZuvo("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--data-dir", "--input", "--until", "--max-seconds", "--report",
                               "--check-content", "--seed", "--fixed-dt", "--level", "--levels", "--bot"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    struct Case {
        const char* args;
        const char* mentions;
    };
    // Each row pairs a command line with text its error must contain, mostly the option at fault.
    // The rows cover malformed values, values out of range, unknown options, unusable paths and
    // options that clash, such as --level with --scene. The first seed is 2 to the power 64, one
    // more than an unsigned 64-bit number can hold.
    for (const Case& c : {Case{"--until forever", "--until"}, Case{"--max-seconds -1", "--max-seconds"},
                          Case{"--no-such-flag", "no-such-flag"}, Case{"--input /nonexistent.json", "input"},
                          Case{"--screen 12", "--screen"}, Case{"--level abc", "--level"},
                          Case{"--level 0", "--level"}, Case{"--level 2.5", "--level"},
                          Case{"--level 3 --scene Menu", "--level"}, Case{"--levels 0", "--levels"},
                          Case{"--bot cheat", "--bot"}, Case{"--bot lose:swim", "chain empty"},
                          Case{"--bot win:water", "--bot"}, Case{"--headless --data-dir ''", "--data-dir"},
                          // Values that passed their checks before and left a run that never ends.
                          Case{"--fixed-dt nan", "--fixed-dt"}, Case{"--max-seconds nan", "--max-seconds"},
                          Case{"--max-seconds inf", "--max-seconds"}, Case{"--screen 00x00", "--screen"},
                          Case{"--screen 10x10", "--screen"}, Case{"--seed 18446744073709551616", "--seed"},
                          Case{"--seed -1", "--seed"}, Case{"--frames 0", "--frames"},
                          Case{"--window 10x10", "--window"}, Case{"--window big", "--window"},
                          Case{"--offscreen --record /nonexistent-folder/rec.json", "--record"}}) {
        const Result r = test::RunZuvo(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << ": " << r.out;
        // Exactly one newline means a single finished line, with no usage text or second complaint
        // around it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one clear line: " << r.out;
        // The largest double written out in full has 309 digits, so a message quoting it as a
        // limit would break this bound.
        EXPECT_LT(r.out.size(), 160u) << "plain words, no 309-digit bounds: " << r.out;
    }
}

TEST(CommandLine, BadInputScriptNamesTheEvent) {
    const Result r = test::RunZuvo("--headless --data-dir " + TempDataDir("badinput") + " --input " ZUVO_TEST_FIXTURES
                         "/bad-input.json --max-seconds 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("event 1"), std::string::npos) << r.out;
    const auto first = r.out.find("bad-input.json");
    // The search starts one character past the first mention, so it finds the name again if the
    // message repeats the path.
    EXPECT_EQ(r.out.find("bad-input.json", first + 1), std::string::npos) << "the path once: " << r.out;
}

TEST(CommandLine, CheckContentPassesOnShippedContentAndNamesErrors) {
    // The content and fixture macros must be string literals, since they are joined to the text
    // beside them at compile time.
    const Result good = test::RunZuvo("--check-content --content " ZUVO_TEST_CONTENT);
    EXPECT_EQ(good.exitCode, 0) << good.out;

    const Result bad = test::RunZuvo("--check-content --content " ZUVO_TEST_FIXTURES "/broken-content");
    // Faulty content exits with 1 while refused arguments exit with 2, so a script can tell the
    // two apart.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("scenes/Main.json: Stage1 [NoSuchComponent]: unknown component type"), std::string::npos)
        << bad.out;
    // Both faults are in the same scene file and must be reported by the same run, so the check
    // has to carry on past the first one it finds.
    EXPECT_NE(bad.out.find("scenes/Main.json: Door [transform.position]"), std::string::npos) << bad.out;
}

TEST(CommandLine, HeadlessRunReportsFramesAndClocks) {
    const Result r = test::RunZuvo("--headless --scene Sample --max-seconds 5 --report - --data-dir " + TempDataDir("run"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto start = r.out.find('{');
    // An ASSERT, because without a brace the substr below would throw instead of showing the
    // output.
    ASSERT_NE(start, std::string::npos) << r.out;
    // Lines printed ahead of the report are skipped, but they must not contain a brace, and
    // nothing except whitespace may follow the report, or parsing throws.
    const auto report = nlohmann::json::parse(r.out.substr(start));
    EXPECT_EQ(report["scene"], "Sample");
    // 300 frames over 5 seconds is 60 a second, the step used when --fixed-dt is not given. The
    // count must match exactly, while the clocks below get a small tolerance for rounding.
    EXPECT_EQ(report["frames"], 300);
    EXPECT_NEAR(report["gameSeconds"].get<double>(), 5.0, 1e-3);
    EXPECT_NEAR(report["realSeconds"].get<double>(), 5.0, 1e-3);
    // These keys are checked only for being present.
    for (const char* key : {"wallSeconds", "prefs", "publisher", "log", "contentErrors", "outcome", "level", "levelAsset"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["outcome"], "none");
}

// A well-formed scene name that does not exist is refused with the same exit code as a bad
// argument, and the output must repeat the name.
TEST(CommandLine, UnknownSceneIsRefusedClearly) {
    const Result r = test::RunZuvo("--headless --scene Nowhere --max-seconds 1 --data-dir " + TempDataDir("scene"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("Nowhere"), std::string::npos) << r.out;
}

}  // namespace
