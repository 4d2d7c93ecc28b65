// The level loop as a player meets it, through the real executable and the shipped content:
// a fresh data directory, scripted fingers, keys, clicks and app events, and the run's report.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;

// The swipe a new player makes: 60 pixels to the right half a second in.
constexpr const char* kSwipe = R"(
    {"t": 0.5, "finger": "down", "id": 0, "x": 540, "y": 700},
    {"t": 0.6, "finger": "move", "id": 0, "x": 570, "y": 700},
    {"t": 0.7, "finger": "move", "id": 0, "x": 600, "y": 700},
    {"t": 0.8, "finger": "up", "id": 0})";

// A click on the level-end screen's next button at a given time of the run.
std::string NextAt(double t) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        R"({"t": %.2f, "click": "ZuvoPrefab/GameUI/LevelCompletedPanel/Window/Continue/NextButton"})", t);
    return text;
}

// A swipe at a given time of the run.
std::string SwipeAt(double t) {
    char text[400];
    std::snprintf(text, sizeof text, R"(
        {"t": %.2f, "finger": "down", "id": 0, "x": 540, "y": 700},
        {"t": %.2f, "finger": "move", "id": 0, "x": 600, "y": 700},
        {"t": %.2f, "finger": "up", "id": 0})",
                  t, t + 0.1, t + 0.3);
    return text;
}

struct PlayedRun {
    int exitCode = -1;
    Json report;
    std::string out;
};

// One run of the Level scene with dir as its data directory.
PlayedRun Play(const test::TempDir& dir, const std::string& events, const std::string& extra) {
    dir.Write("input.json", "{\"events\": [" + events + "]}");
    const auto r = test::RunZuvo("--headless --scene Level --content " ZUVO_TEST_CONTENT " --data-dir " +
                                 dir.Path() + " --input " + dir.Path("input.json") + " --report " +
                                 dir.Path("report.json") + " " + extra);
    PlayedRun run{r.exitCode, {}, r.out};
    std::ifstream in(dir.Path("report.json"));
    if (in) run.report = Json::parse(in, nullptr, false);
    return run;
}

PlayedRun Play(const std::string& events, const std::string& extra) {
    return Play(test::TempDir(), events, extra);
}

// The "GameDatas" record as it is on disk, or null.
Json SavedRecord(const Json& report) {
    if (!report["prefs"].is_object()) return nullptr;
    const Json& strings = report["prefs"]["string"];
    if (!strings.contains("GameDatas")) return nullptr;
    return Json::parse(strings["GameDatas"].get<std::string>());
}

TEST(LevelLoop, OneSwipeFinishesTheFirstLevelAndTheWinIsSavedAtOnce) {
    const PlayedRun run = Play(kSwipe, "--until level-end --max-seconds 120");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.report["outcome"], "completed");
    EXPECT_EQ(run.report["level"], "1");
    EXPECT_EQ(run.report["levelAsset"], "Levels/Lv1");
    const Json expected = Json::parse(R"([{"event": "levelStarted", "level": "1"},
        {"event": "levelFinished", "completed": true, "score": 100}])");
    EXPECT_EQ(run.report["publisher"], expected);
    // The run stops without a pause or quit, yet the win and its rewards are on disk.
    const Json saved = SavedRecord(run.report);
    ASSERT_FALSE(saved.is_null()) << run.report["prefs"];
    EXPECT_EQ(saved["levelInd"], 2);
    // 100 and 10 to start with, 50 and 5 for the win, and what was picked up on the way.
    const Json& level = run.report["run"];
    EXPECT_GT(level["_collectedCoinCount"].get<int>(), 0);
    EXPECT_EQ(saved["coinCount"], 150 + level["_collectedCoinCount"].get<int>());
    EXPECT_EQ(saved["gemCount"], 15 + level["_collectedGemCount"].get<int>());
}

// The game is killed outright as soon as its level has ended: nothing saves on the way out,
// so the progress found afterwards was written by the level end itself.
TEST(LevelLoop, AWinSurvivesTheProcessBeingKilledRightAfterTheLevelEnd) {
    const test::TempDir dir;
    dir.Write("input.json", std::string("{\"events\": [") + kSwipe + "]}");
    const pid_t pid =
        test::SpawnZuvo("--headless --scene Level --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
                        " --input " + dir.Path("input.json") + " --max-seconds 90");
    ASSERT_GT(pid, 0);
    auto savedLevel = [&] {
        const Json prefs = Json::parse(dir.Read("prefs.json"), nullptr, false);
        if (!prefs.is_object() || !prefs["string"].contains("GameDatas")) return Json();
        return Json::parse(prefs["string"]["GameDatas"].get<std::string>(), nullptr, false);
    };
    int status = 0;
    bool exited = false;
    for (int polls = 0; polls < 60000 && !exited; ++polls) {
        const Json saved = savedLevel();
        if (saved.is_object() && saved["levelInd"] == 2) break;
        exited = waitpid(pid, &status, WNOHANG) == pid;
        usleep(1000);
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended on its own without having saved the win";
    const Json saved = savedLevel();
    ASSERT_TRUE(saved.is_object()) << dir.Read("prefs.json");
    EXPECT_EQ(saved["levelInd"], 2);
    // The win's 50 and 5 on top of the first-start 100 and 10, with whatever was picked up.
    EXPECT_GE(saved["coinCount"].get<int>(), 150);
    EXPECT_GE(saved["gemCount"].get<int>(), 15);
}

TEST(LevelLoop, TheNextButtonThenAPauseLeavesTheSavedLevelAtTwo) {
    const std::string events = std::string(kSwipe) + "," + NextAt(26) + R"(, {"t": 28.0, "app": "pause"})";
    const PlayedRun run = Play(events, "--max-seconds 30");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json saved = SavedRecord(run.report);
    ASSERT_FALSE(saved.is_null()) << run.report["prefs"];
    EXPECT_EQ(saved["levelInd"], 2);
    EXPECT_EQ(run.report["level"], "2");
    EXPECT_EQ(run.report["publisher"].back(), Json::parse(R"({"event": "levelStarted", "level": "2"})"));
}

// Level 1 is gentle: a run that keeps one line finishes it. Level 2 puts a hazard on that line.
TEST(LevelLoop, TheNextButtonLeadsOnAndAStraightRunIsSmashedOnLevelTwo) {
    const std::string events = SwipeAt(0.5) + "," + NextAt(26) + "," + SwipeAt(27.5);
    const PlayedRun run = Play(events, "--max-seconds 60");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.report["level"], "2");
    EXPECT_EQ(run.report["levelAsset"], "Levels/Lv2");
    EXPECT_EQ(run.report["outcome"], "failed");
    const Json expected = Json::parse(R"([
        {"event": "levelStarted", "level": "1"}, {"event": "levelFinished", "completed": true, "score": 100},
        {"event": "levelStarted", "level": "2"}, {"event": "levelFinished", "completed": false, "score": 50}])");
    EXPECT_EQ(run.report["publisher"], expected);
}

TEST(LevelLoop, TheJKeyFailsTheLevel) {
    const std::string events = std::string(kSwipe) + R"(, {"t": 2.0, "key": "J"})";
    const PlayedRun run = Play(events, "--until level-end --max-seconds 60");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.report["outcome"], "failed");
    EXPECT_EQ(run.report["publisher"].back(),
              Json::parse(R"({"event": "levelFinished", "completed": false, "score": 50})"));
    EXPECT_NE(run.report["log"].dump().find("JJJJ"), std::string::npos) << run.report["log"];
}

TEST(LevelLoop, APauseOnAFirstStartSavesTheFirstStartRecord) {
    const PlayedRun run = Play(R"({"t": 1.0, "app": "pause"})", "--max-seconds 2");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json saved = SavedRecord(run.report);
    ASSERT_FALSE(saved.is_null()) << run.report["prefs"];
    EXPECT_EQ(saved["levelInd"], 1);
    EXPECT_EQ(saved["musicVolume"], 0.5);
    EXPECT_EQ(saved["soundFXVolume"], 1.0);
    for (const char* flag : {"soundOn", "haptic", "music", "notification"})
        EXPECT_EQ(saved[flag], true) << flag;
    EXPECT_EQ(saved["coinCount"], 100);  // the configured starting coins
    EXPECT_EQ(saved["gemCount"], 10);
}

TEST(LevelLoop, ACorruptSavedRecordStartsFromFirstStartValues) {
    const test::TempDir dir;
    dir.Write("prefs.json",
              R"({"float": {}, "int": {}, "string": {"GameDatas": "{\"levelInd\": 7, \"coinCount\": [1,"}})");
    const std::string events = std::string(kSwipe) + R"(, {"t": 3.0, "app": "pause"})";
    const PlayedRun run = Play(dir, events, "--max-seconds 4");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.report["level"], "1");
    const Json saved = SavedRecord(run.report);
    ASSERT_FALSE(saved.is_null()) << run.report["prefs"];
    EXPECT_EQ(saved["levelInd"], 1);
    EXPECT_EQ(saved["coinCount"], 100);
    int mentions = 0, kept = 0;
    for (const auto& line : run.report["log"]) {
        if (line.get<std::string>().find("GameDatas could not be read") != std::string::npos) ++mentions;
        if (line.get<std::string>().find("GameDatas as it was stored is kept in") != std::string::npos) ++kept;
    }
    EXPECT_EQ(mentions, 1) << run.report["log"];
    EXPECT_EQ(kept, 1) << run.report["log"];
}

TEST(LevelLoop, TheAppStartsInTheSplashAndArrivesInTheLevel) {
    const test::TempDir dir;
    const auto r = test::RunZuvo("--headless --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
                                 " --max-seconds 5 --report " + dir.Path("report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    const Json report = Json::parse(in);
    EXPECT_EQ(report["scene"], "Level");
    EXPECT_EQ(report["level"], "1");
}

// A headless run of the shipped content with its report read back.
// A fixed seed: the bot replays the same way on every run.
PlayedRun PlayLevels(const test::TempDir& dir, const std::string& args) {
    const auto r = test::RunZuvo("--headless --seed 1 --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() +
                                 " --report " + dir.Path("report.json") + " " + args);
    PlayedRun run{r.exitCode, {}, r.out};
    std::ifstream in(dir.Path("report.json"));
    if (in) run.report = Json::parse(in, nullptr, false);
    return run;
}

// With no time limit: --levels ends the run by itself.
TEST(LevelLoop, TheBotPlaysEveryOrderedLevelInARowThenQuitsAndSaves) {
    const test::TempDir dir;
    const PlayedRun run = PlayLevels(dir, "--levels 6 --bot win");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json& levels = run.report["levels"];
    ASSERT_EQ(levels.size(), 6u) << run.report.dump(2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(levels[i]["level"], i + 1);
        EXPECT_EQ(levels[i]["outcome"], "completed");
        EXPECT_EQ(levels[i]["endCause"], "finished");
        EXPECT_GT(levels[i]["gameSeconds"].get<double>(), 5.0);
        // The report names the track each level started.
        EXPECT_TRUE(levels[i]["musicTrack"].is_string()) << levels[i].dump();
    }
    EXPECT_EQ(run.report["run"], levels.back());
    // Quitting saved the record: the saved number moved on to the seventh level.
    const Json saved = SavedRecord(run.report);
    ASSERT_FALSE(saved.is_null()) << run.report["prefs"];
    EXPECT_EQ(saved["levelInd"], 7);
    EXPECT_EQ(saved["randomizeLevel"], false);
    // The first-start gems, then each level's reward (5 grown by how well it was played) and the
    // gems picked up on its course, times the multiplier its finish reached, and what each reward
    // chest the banked keys opened paid.
    int gems = 10;
    for (const Json& level : levels) {
        const int reward = level.value("_levelCompletedGemCount", 0);
        EXPECT_GE(reward, 5);
        EXPECT_LE(reward, 10);
        gems += (reward + level.value("_collectedGemCount", 0)) * level.value("multiplier", 1);
    }
    for (const Json& line : run.report["log"]) {
        const std::string text = line.get<std::string>();
        if (const size_t at = text.find("Reward chest opened: "); at != std::string::npos)
            gems += std::stoi(text.substr(text.find(", +", at) + 3));
    }
    EXPECT_EQ(saved["gemCount"], gems);
}

TEST(LevelLoop, AfterAFailureTheBotRetriesTheLevelAndTheSavedLevelMovesOnlyOnItsCompletion) {
    const test::TempDir dir;
    dir.Write("input.json", R"({"events": [{"t": 2.0, "key": "J"}]})");
    const PlayedRun run = PlayLevels(dir, "--level 2 --levels 2 --bot win --input " + dir.Path("input.json"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json& levels = run.report["levels"];
    ASSERT_EQ(levels.size(), 2u) << run.report.dump(2);
    EXPECT_EQ(levels[0]["level"], 2);
    EXPECT_EQ(levels[0]["outcome"], "failed");
    EXPECT_EQ(levels[0]["endCause"], "developer key");
    EXPECT_EQ(levels[1]["level"], 2);
    EXPECT_EQ(levels[1]["outcome"], "completed");
    EXPECT_EQ(SavedRecord(run.report)["levelInd"], 3);
}

TEST(LevelLoop, ARunCutShortReportsTheLevelAsItStands) {
    const test::TempDir dir;
    const int place = test::PlaceOf(4);
    const PlayedRun run = PlayLevels(dir, "--level " + std::to_string(place) + " --bot idle --frames 120");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json& level = run.report["run"];
    EXPECT_EQ(level["level"], place);
    EXPECT_EQ(level["levelAsset"], "Levels/Lv4");
    EXPECT_EQ(level["outcome"], "none");
    EXPECT_EQ(level["endCause"], "");
    // Nothing was touched and nothing saved: a headless run that stops does not quit.
    EXPECT_TRUE(SavedRecord(run.report).is_null());
    EXPECT_EQ(run.report["publisher"].size(), 1u) << run.report["publisher"];
}

TEST(LevelLoop, ALevelNumberPastTheOrderPlaysAnOrderedLevelDrawnAtRandom) {
    const test::TempDir dir;
    const PlayedRun run = PlayLevels(dir, "--level 99 --bot idle --frames 30");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Json& level = run.report["run"];
    ASSERT_TRUE(level["level"].is_number_integer()) << level;
    EXPECT_GE(level["level"].get<int>(), 1);
    EXPECT_LT(level["level"].get<int>(), 99);
    EXPECT_NE(level["levelAsset"], "") << "past the order the level still has an asset";
}

}  // namespace
