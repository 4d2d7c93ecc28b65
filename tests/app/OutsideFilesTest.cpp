// The executable against damaged files and odd paths: its report stays valid JSON, a run without
// --seed differs from launch to launch yet replays, and a save killed at any moment leaves a
// whole record.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "game/shell/GameDatas.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/ContentDir.h"
#include "tests/support/RunZuvo.h"

// POSIX leaves this declaration to the program; the spawn below hands it on so that the child gets
// the test's environment.
extern char** environ;

namespace {

using Json = nlohmann::json;

// A report file read strictly: nlohmann refuses text that is not valid UTF-8.
Json ReadReport(const std::string& path) {
    // With exceptions off, a missing file or bad text comes back as a discarded value, which
    // callers can test for instead of catching.
    std::ifstream in(path, std::ios::binary);
    return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

const std::string kReplacement = "\xEF\xBF\xBD";

// One way of bringing odd bytes into a run. The function prepares both folders and may return
// arguments of its own; an empty string means that the usual data folder will do.
struct ReportCase {
    const char* name;
    // Sets up the data folder and content folder; returns extra arguments.
    std::string (*setUp)(test::TempDir& data, test::ContentDir& content);
    const char* expect;  // in the report's log or content errors
};

// GoogleTest finds this overload by the argument's type and prints the case name where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

// The least content the cases share: one scene with one object. The voice template is written as
// given, so a case can pass a sound one or put its damage there.
void MinimalContent(test::ContentDir& content, const std::string& voiceTemplate) {
    content.Write("project.json", R"({"scenes": ["Main"]})");
    content.Write("scenes/Main.json",
                  R"({"roots": [{"name": "Sfx", "components": [{"type": "MakeNoiseZuvo", "_sourceCount": 1}]}]})");
    content.Write("assets/AudioSource.json", voiceTemplate);
}

const ReportCase kReportCases[] = {
    {"StoreParseErrorQuotingRawBytes",
     [](test::TempDir& data, test::ContentDir& content) {
         MinimalContent(content, R"({"template": {"name": "Voice"}})");
         // The text stops inside a string, and the bytes 0xFF and 0xFE cannot occur in UTF-8, so
         // an error message that quotes the spot would carry them along.
         data.Write("prefs.json", "{\"string\": {\"GameDatas\": \"\xff\xfe");
         return std::string();
     },
     "preferences in"},
    {"ContentParseError",
     [](test::TempDir&, test::ContentDir& content) {
         MinimalContent(content, "{\"template\": \"\xff\xfe\"}");
         return std::string();
     },
     "ill-formed UTF-8 byte"},
    {"ErrorTextCutMidCharacter",
     [](test::TempDir&, test::ContentDir& content) {
         std::string accents;
         // Each of the 30 letters takes two bytes, 60 in all, so a message shortened at a byte
         // count can end between the two halves of one letter.
         for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
         MinimalContent(content, R"({"template": {"name": "Voice", "components": [{"type": "Light", "intensity": ")" +
                                     accents + "\"}]}}");
         return std::string();
     },
     "Light.intensity"},
    {"DataDirThatIsNotUtf8",
     [](test::TempDir& data, test::ContentDir& content) {
         MinimalContent(content, R"({"template": {"name": "Voice"}})");
         // Two bytes of the folder's name are not UTF-8. The case expects one replacement
         // character, three bytes long, for each of them in the report.
         const std::string odd = data.Path("save\xff\xfe");
         std::filesystem::create_directories(odd);
         // The folder must exist before the file is opened. The broken text gives the run
         // something to complain of, and so a reason to write the odd path down.
         std::ofstream(odd + "/prefs.json") << "{broken";
         return " --data-dir '" + odd + "'";
     },
     "save\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class ReportText : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportText, StaysValidJsonWhateverBytesFilesAndPathsBring) {
    test::TempDir data;
    test::ContentDir content;
    std::string extra = GetParam().setUp(data, content);
    // Adds the plain data folder when the case brought none, so the command line holds a single
    // --data-dir in either case.
    if (extra.empty()) extra = " --data-dir " + data.Path();
    const auto r = test::RunZuvo("--headless --frames 3 --content " + content.Root() + " --report " +
                                 data.Path("report.json") + extra);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const Json report = ReadReport(data.Path("report.json"));
    // Checked before any lookup, since a discarded value has no members to index.
    ASSERT_FALSE(report.is_discarded()) << "the report is not valid UTF-8 JSON";
    // The expected words may be in either place, so both are searched as one text. By default dump
    // leaves characters outside ASCII unescaped, which lets the replacement bytes be found as they
    // are.
    const std::string said = report["log"].dump() + report["contentErrors"].dump();
    EXPECT_NE(said.find(GetParam().expect), std::string::npos) << said;
}

// The case name becomes the end of the test's name, so it may hold letters, digits and underscores
// but no spaces, and no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Cases, ReportText, testing::ValuesIn(kReportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Runs one frame and reads the seed back from the report; 0 stands for a report that is missing,
// malformed or without an unsigned seed. The caller's arguments go last. A failed exit is only
// noted, as the ASSERT forms cannot be used in a function that returns a value.
unsigned long long SeedOf(const std::string& args, test::TempDir& dir) {
    const auto r = test::RunZuvo("--headless --frames 1 --data-dir " + dir.Path() + " --report " +
                                 dir.Path("seed.json") + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const Json report = ReadReport(dir.Path("seed.json"));
    return report.is_object() && report["seed"].is_number_unsigned() ? report["seed"].get<unsigned long long>() : 0;
}

TEST(RunSeed, ComesFromTheClockUnlessGivenOrRecorded) {
    test::TempDir dir;
    // Both launches use the same folder and arguments. Two unreadable reports would both give 0
    // and fail here, so they cannot pass for two different seeds.
    EXPECT_NE(SeedOf("", dir), SeedOf("", dir));
    EXPECT_EQ(SeedOf("--seed 5", dir), 5u);
    dir.Write("recorded.json", R"({"seed": 77, "events": [{"t": 0.01, "key": "J"}]})");
    EXPECT_EQ(SeedOf("--input " + dir.Path("recorded.json"), dir), 77u);
    // With both present, the argument wins over the recording: 6, not 77.
    EXPECT_EQ(SeedOf("--seed 6 --input " + dir.Path("recorded.json"), dir), 6u);
}

TEST(RetentionReminders, EachRunReplacesTheSeriesAndTheReportListsIt) {
    test::TempDir dir;
    // Both calls share one data folder, so the second run meets whatever the first one stored
    // there.
    auto run = [&] {
        const auto r = test::RunZuvo("--headless --scene Level --frames 5 --content " ZUVO_TEST_CONTENT
                                     " --data-dir " + dir.Path() + " --report " + dir.Path("report.json"));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return ReadReport(dir.Path("report.json"))["notifications"];
    };
    const Json first = run();
    // The size is asserted before the elements at 0 and 9 are read, since reading past the end of
    // a constant JSON array is undefined.
    ASSERT_EQ(first.size(), 10u) << first.dump();
    EXPECT_EQ(first[0]["title"], "Come and Play");
    EXPECT_EQ(first[9]["text"], "Come back...");
    const Json second = run();
    // Still 10 and not 20: the second series takes the place of the first. The changed id below
    // shows that it is a new series and not the old one left standing.
    ASSERT_EQ(second.size(), 10u) << second.dump();
    EXPECT_NE(second[0]["id"], first[0]["id"]);
    // Equal times are allowed, as both runs may fall within the same tick of the clock.
    EXPECT_GE(second[0]["fireTime"].get<long long>(), first[0]["fireTime"].get<long long>());
}

TEST(SaveUnderKill, EveryKillLeavesTheOldRecordOrTheNewOne) {
    test::TempDir dir;
    // Thousands of pauses, each one a save, as fast as the headless loop runs.
    std::string events;
    // Even steps pause and odd ones resume: a pause at 0.05, a resume at 0.07, and so on up to a
    // resume at 80.03. Each pause needs the resume before it, or the app would already be paused.
    for (int i = 0; i < 4000; ++i) {
        if (!events.empty()) events += ",";
        events += "{\"t\": " + std::to_string(0.05 + i * 0.02) + ", \"app\": \"" + (i % 2 ? "resume" : "pause") + "\"}";
    }
    dir.Write("pauses.json", "{\"events\": [" + events + "]}");
    // One folder serves all the rounds, so each launch starts from what the last kill left, and
    // damage would carry over into the next round.
    const std::string data = dir.Path("data");
    const std::string binary = ZUVO_BINARY;
    const std::string input = dir.Path("pauses.json");
    const std::string content = ZUVO_TEST_CONTENT;
    // The fixed seed repeats the same delays in each test run, though where in a save the kill
    // lands still depends on the machine.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(5, 60);
    int kills = 0;
    for (int round = 0; round < 30; ++round) {
        // The array holds pointers into the strings above, which therefore have to outlive the
        // spawn, and it must end with a null pointer. The child is started directly because the
        // test needs its process id.
        const char* argv[] = {binary.c_str(), "--headless", "--scene", "Level", "--content", content.c_str(),
                              "--data-dir", data.c_str(), "--input", input.c_str(), "--seed", "1", nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // Descriptors 1 and 2, standard output and error, are sent to /dev/null so that 30 killed
        // runs do not fill the test's log.
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns the error number itself instead of setting errno, so 0 is the one
        // good result.
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &quiet, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        if (::kill(pid, SIGKILL) == 0) ++kills;
        // Waiting for the child's end comes before the store is opened: until then it could still
        // be writing, and without the wait each round would leave a zombie.
        int status = 0;
        ::waitpid(pid, &status, 0);

        SCOPED_TRACE("round " + std::to_string(round));
        engine::PreferenceStore store(data);
        ASSERT_FALSE(store.LoadProblem()) << "a torn store";
        if (!store.HasKey("GameDatas")) continue;  // killed before the first save
        game::GameDatas record;
        std::string error;
        ASSERT_TRUE(engine::FromJsonOverwrite(store.GetString("GameDatas"), record, &error)) << error;
        // The same values are expected in each round, so the check holds whether the kill left the
        // old record or the new one.
        EXPECT_EQ(record.levelInd, 1);
        EXPECT_TRUE(record.notification && record.music);
        // Opening the store cleared what a killed save left behind.
        for (const auto& entry : std::filesystem::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().rfind("prefs.json.tmp", 0), std::string::npos) << entry.path();
    }
    EXPECT_GE(kills, 20) << "most runs should still be saving when killed";
}

}  // namespace
