// Loading, guarding and saving the player record; play-time counters; the user id.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"
#include "game/shell/StartOperations.h"
#include "game/shell/ZuvoGamesUtility.h"
#include "tests/game/shell/ShellTestContent.h"
#include "tests/support/ContentDir.h"
#include "tests/support/TestWorld.h"

using game::DynamicConfig;
using game::GameConfig;
using game::GameDatas;
using game::StartOperations;
using shelltest::LogCount;

namespace {

// Checks how the player record is loaded, repaired, counted and saved, and how the user id is made
// and kept. A typical test stores a text under the record key or leaves the key out, creates the
// component through Start(), and reads the GameDatas object it fills. Tests that care about files
// give the world a real folder through OnDisk(), and a second world on the same folder plays the
// next run. The record is saved on pause and quit, so tests trigger one of those before reading
// back what was written.
bool AllDigits(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A world whose preferences live in dir.
engine::WorldConfig OnDisk(const test::ContentDir& dir, unsigned long long seed = 1) {
    engine::WorldConfig config;
    config.dataDir = dir.Root();
    // The seed can be changed so that a later run on the same folder differs from the first in
    // everything but its stored data.
    config.seed = seed;
    return config;
}

class StartOperationsTest : public ::testing::Test {
protected:
    StartOperationsTest() {
        // These 100 coins and 10 gems are the starting values that later expectations fall back to
        // when a record or a field is missing.
        auto economy = std::make_shared<DynamicConfig>();
        economy->startCoinCount = 100;
        economy->startGemCount = 10;
        config->dynamicConfig = economy;
    }

    // A StartOperations whose fields are set before its creation, as content would set them.
    StartOperations& Start(engine::World& world, std::shared_ptr<GameDatas> data = nullptr) {
        engine::GameObject& obj = world.CreateObject("Context");
        obj.SetActive(false);
        auto& ops = obj.AddComponent<StartOperations>();
        // Passing a record in lets a test fill it beforehand and keep hold of it; otherwise a
        // fresh one is made.
        ops.gameData = data ? data : std::make_shared<GameDatas>();
        ops.gameConfig = config;
        // Activating the object runs the load, so the record can be read as soon as Start()
        // returns, without stepping a frame.
        obj.SetActive(true);
        return ops;
    }

    // Initialised here because the constructor body already writes through this pointer.
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
};

TEST_F(StartOperationsTest, FirstStartGivesStartingValuesAndWritesOnlyTheDownloadDate) {
    test::ContentDir disk;  // a real data folder: nothing may reach it before a pause or quit
    test::TestWorld w(OnDisk(disk));
    StartOperations& ops = Start(w.world);
    // Running for some frames shows that play alone does not cause a save.
    w.Frames(10);

    const GameDatas& d = *ops.gameData;
    EXPECT_EQ(d.levelInd, 1);
    EXPECT_EQ(d.coinCount, 100);
    EXPECT_EQ(d.gemCount, 10);
    EXPECT_FLOAT_EQ(d.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(d.soundFXVolume, 1.0f);
    EXPECT_TRUE(d.soundOn && d.music && d.haptic && d.notification);
    EXPECT_EQ(d.lastPlayedLevelInd, 10);
    EXPECT_FALSE(d.randomizeLevel);
    EXPECT_TRUE(AllDigits(d.lastLoginTime, 14)) << d.lastLoginTime;

    engine::PreferenceStore& prefs = w.world.prefs();
    // The download date is a day of 8 digits, while the login time above also carries the time of
    // day and has 14.
    EXPECT_TRUE(AllDigits(prefs.GetString(StartOperations::kDownloadDateKey), 8));
    EXPECT_FALSE(prefs.HasKey(StartOperations::kRecordKey));
    // The date is set in the store's memory but has not been flushed, so the disk snapshot is
    // still null.
    EXPECT_TRUE(prefs.SnapshotOnDisk().is_null());
}

TEST_F(StartOperationsTest, FreshRecordAndItsStoredKeyOrder) {
    GameDatas fresh;
    // A bare record differs from a first start: music volume 1.0 and not 0.5, level 0 and not 1,
    // sound off and not on. The first-start values therefore come from StartOperations and not
    // from the struct's defaults.
    EXPECT_FLOAT_EQ(fresh.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(fresh.soundFXVolume, 1.0f);
    EXPECT_EQ(fresh.levelInd, 0);
    EXPECT_FALSE(fresh.soundOn);

    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, which would hide the order being tested.
    const auto json = nlohmann::ordered_json::parse(engine::ToJson(fresh));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {"coinCount",
                                               "gemCount",
                                               "soundOn",
                                               "haptic",
                                               "music",
                                               "notification",
                                               "musicVolume",
                                               "soundFXVolume",
                                               "levelInd",
                                               "lastPlayedLevelInd",
                                               "randomizeLevel",
                                               "totalSeconds",
                                               "sessionSeconds",
                                               "levelGameOverSeconds",
                                               "levelCompletedSeconds",
                                               "lastLoginTime",
                                               "secretButtonClickCount",
                                               "keyCount"};
    EXPECT_EQ(keys, expected);
    // The stored type is part of the format: a switch is a JSON boolean, and a number in its place
    // counts as unreadable when loaded.
    EXPECT_TRUE(json["soundOn"].is_boolean());
    EXPECT_TRUE(json["lastLoginTime"].is_string());
}

TEST_F(StartOperationsTest, SecondStartReadsTheSavedRecordAndRestartsTheSession) {
    test::ContentDir disk;
    float totalAfterFirstRun = 0;
    {
        // The inner scope destroys this world before the second one opens the same folder.
        test::TestWorld first(OnDisk(disk));
        // The date is planted before the start, so finding it unchanged in the second run shows
        // that an existing date is not overwritten.
        first.world.prefs().SetString(StartOperations::kDownloadDateKey, "20200101");
        StartOperations& ops = Start(first.world);
        // The values are changed after the load has finished, so they can reach the second run
        // only through the save made by Quit().
        ops.gameData->coinCount = 777;
        ops.gameData->levelInd = 4;
        ops.gameData->secretButtonClickCount = 3;
        ops.gameData->lastLoginTime = "19990101000000";
        first.Seconds(1);
        totalAfterFirstRun = ops.gameData->totalSeconds;
        first.world.Quit();
    }
    // Without this check the later comparison of totals could pass as zero against zero.
    ASSERT_GT(totalAfterFirstRun, 0.9f);

    test::TestWorld second(OnDisk(disk));
    StartOperations& ops = Start(second.world);
    const GameDatas& d = *ops.gameData;
    EXPECT_EQ(d.coinCount, 777);
    EXPECT_EQ(d.levelInd, 4);
    // No frame has run in the second world yet, so the total must equal the saved one. The session
    // time and the secret click count start again from 0 although they were saved too.
    EXPECT_FLOAT_EQ(d.totalSeconds, totalAfterFirstRun);
    EXPECT_EQ(d.sessionSeconds, 0);
    EXPECT_EQ(d.secretButtonClickCount, 0);
    EXPECT_NE(d.lastLoginTime, "19990101000000");
    EXPECT_TRUE(AllDigits(d.lastLoginTime, 14));
    EXPECT_EQ(second.world.prefs().GetString(StartOperations::kDownloadDateKey), "20200101");
}

TEST_F(StartOperationsTest, StoredRecordKeysWinAndMissingOnesTakeFirstStartValues) {
    struct Case {
        const char* name;
        const char* stored;
        int coins, gems, level;
        float music, effects;
    };
    // First-start values: 100 coins, 10 gems, level 1, music 0.5, effects 1, every switch on.
    const Case cases[] = {
        {"a partial record", R"({"levelInd": 4})", 100, 10, 4, 0.5f, 1.0f},
        {"missing keys", R"({"coinCount": 5, "levelInd": 3})", 5, 10, 3, 0.5f, 1.0f},
        {"unknown keys are ignored", R"({"coinCount": 5, "levelInd": 2, "futureField": [1, 2]})", 5, 10, 2,
         0.5f, 1.0f},
        {"level below 1 and volumes out of range",
         R"({"levelInd": -4, "musicVolume": 3.5, "soundFXVolume": -1})", 100, 10, 1, 1.0f, 0.0f},
        {"no level at all", R"({"coinCount": 1})", 1, 10, 1, 0.5f, 1.0f},
    };
    // In the out-of-range case level -4 becomes 1, music 3.5 becomes 1.0 and effects -1 becomes
    // 0.0, so values are limited at both ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        w.world.prefs().SetString(StartOperations::kRecordKey, c.stored);
        auto data = std::make_shared<GameDatas>();
        // No case expects 33: a gem count missing from the stored text must come from the
        // configuration's 10 and not from what the object held before.
        data->gemCount = 33;
        StartOperations& ops = Start(w.world, data);
        // The load fills the object it was given and does not swap in another, so whoever shares
        // the pointer sees the loaded values.
        EXPECT_EQ(ops.gameData.get(), data.get());
        EXPECT_EQ(data->coinCount, c.coins);
        EXPECT_EQ(data->gemCount, c.gems);
        EXPECT_EQ(data->levelInd, c.level);
        EXPECT_FLOAT_EQ(data->musicVolume, c.music);
        EXPECT_FLOAT_EQ(data->soundFXVolume, c.effects);
        EXPECT_TRUE(data->soundOn && data->music && data->haptic && data->notification);
        EXPECT_EQ(data->lastPlayedLevelInd, 10);
        // Missing keys, unknown keys and out-of-range values are handled without a log line; only
        // unreadable data is reported.
        EXPECT_EQ(LogCount(w.world, "GameDatas"), 0);
    }
}

TEST_F(StartOperationsTest, ASaveFromBeforeTheRewardChestLoadsUnchangedWithNoKeysBanked) {
    // This text holds every key of the present record except keyCount, with values unlike the
    // first-start ones, so a field that fell back to its starting value would show.
    const char* oldSave =
        R"({"coinCount": 1234, "gemCount": 56, "soundOn": false, "haptic": true, "music": false,
            "notification": false, "musicVolume": 0.25, "soundFXVolume": 0.75, "levelInd": 9,
            "lastPlayedLevelInd": 8, "randomizeLevel": true, "totalSeconds": 3600.5, "sessionSeconds": 12,
            "levelGameOverSeconds": 3, "levelCompletedSeconds": 44, "lastLoginTime": "20260101120000",
            "secretButtonClickCount": 2})";
    test::TestWorld w;
    w.world.prefs().SetString(StartOperations::kRecordKey, oldSave);
    // The reference stays good because the component, which lives in the world, holds the shared
    // pointer to the record.
    const GameDatas& d = *Start(w.world).gameData;
    EXPECT_EQ(d.keyCount, 0);
    EXPECT_EQ(d.coinCount, 1234);
    EXPECT_EQ(d.gemCount, 56);
    EXPECT_FALSE(d.soundOn || d.music || d.notification);
    EXPECT_TRUE(d.haptic);
    EXPECT_FLOAT_EQ(d.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(d.soundFXVolume, 0.75f);
    EXPECT_EQ(d.levelInd, 9);
    EXPECT_EQ(d.lastPlayedLevelInd, 8);
    EXPECT_TRUE(d.randomizeLevel);
    EXPECT_DOUBLE_EQ(d.totalSeconds, 3600.5);
    EXPECT_DOUBLE_EQ(d.levelCompletedSeconds, 44);
    EXPECT_EQ(LogCount(w.world, "GameDatas"), 0);

    // A bank damaged past its range is brought back into it, so no chest opens at every win.
    struct Case {
        const char* stored;
        int keys;
    };
    // The bank runs from 0 to 3 keys: 2 is kept, 99 is cut to 3 and -4 is raised to 0.
    for (const Case& c : {Case{R"({"keyCount": 2})", 2}, Case{R"({"keyCount": 99})", 3}, Case{R"({"keyCount": -4})", 0}}) {
        test::TestWorld again;
        again.world.prefs().SetString(StartOperations::kRecordKey, c.stored);
        EXPECT_EQ(Start(again.world).gameData->keyCount, c.keys) << c.stored;
    }
}

TEST_F(StartOperationsTest, UnreadableRecordFallsBackToFirstStartIsKeptAsideAndReportedOnce) {
    // The array is valid JSON, so parsing is not enough: the record must also be an object.
    const char* stored[] = {"not json {", "[1, 2, 3]", ""};
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        test::ContentDir disk;
        test::TestWorld w(OnDisk(disk));
        w.world.prefs().SetString(StartOperations::kRecordKey, text);
        auto data = std::make_shared<GameDatas>();
        data->coinCount = 5000;  // nothing of the memory or of the broken text survives
        StartOperations& ops = Start(w.world, data);
        EXPECT_EQ(data->coinCount, 100);
        EXPECT_EQ(data->levelInd, 1);
        EXPECT_FLOAT_EQ(data->musicVolume, 0.5f);
        // Loading again must neither report the text a second time nor put a second copy aside;
        // the counts of 1 below cover both loads.
        ops.LoadData();
        w.Frames(3);
        EXPECT_EQ(LogCount(w.world, "GameDatas could not be read"), 1);
        EXPECT_EQ(LogCount(w.world, "GameDatas as it was stored is kept in"), 1);

        // The text is kept beside the store, and the next save replaces it with a readable record.
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(disk.Root()))
            if (entry.path().filename().string().rfind("GameDatas.json.bad-", 0) == 0) kept.push_back(entry.path());
        // Must stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(kept.size(), 1u);
        // Binary mode keeps the platform from translating line ends, so the copy is compared byte
        // for byte.
        std::ifstream keptFile(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), text);
        // Pausing triggers the save that replaces the unreadable text, here with the 100 starting
        // coins.
        w.world.SetAppPaused(true);
        GameDatas reread;
        EXPECT_TRUE(
            engine::FromJsonOverwrite(w.world.prefs().GetString(StartOperations::kRecordKey), reread));
        EXPECT_EQ(reread.coinCount, 100);
    }
}

TEST_F(StartOperationsTest, OneUnreadableFieldTakesItsFirstStartValueAndTheOthersAreKept) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Each value is valid JSON but wrong for its field: 2.5 is not a whole number, 1 is not a
    // boolean, and 2147483648 is one more than a signed 32-bit integer can hold.
    const Case cases[] = {{"lastLoginTime", "null"}, {"soundOn", "1"},          {"levelInd", "2.5"},
                          {"coinCount", "2147483648"}, {"gemCount", "\"lots\""}, {"musicVolume", "[1]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        GameDatas saved;
        saved.coinCount = 5000;
        saved.gemCount = 300;
        saved.levelInd = 7;
        saved.soundOn = false;
        saved.musicVolume = 0.25f;
        engine::Json record = engine::Json::parse(engine::ToJson(saved));
        // Exactly one key of a complete, readable record is replaced, so any other field that
        // changes is a loss caused by the load.
        record[c.field] = engine::Json::parse(c.value);
        test::TestWorld w;
        w.world.prefs().SetString(StartOperations::kRecordKey, record.dump());
        auto data = std::make_shared<GameDatas>();
        Start(w.world, data);
        const std::string field = c.field;
        EXPECT_EQ(data->coinCount, field == "coinCount" ? 100 : 5000);
        EXPECT_EQ(data->gemCount, field == "gemCount" ? 10 : 300);
        EXPECT_EQ(data->levelInd, field == "levelInd" ? 1 : 7);
        // The saved switch is off and the first-start value is on, so it may be on only when this
        // very field was the unreadable one.
        EXPECT_EQ(data->soundOn, field == "soundOn");
        EXPECT_FLOAT_EQ(data->musicVolume, field == "musicVolume" ? 0.5f : 0.25f);
        // The field has its own message, reported once; the message for a whole unreadable record
        // must not appear with it.
        EXPECT_EQ(LogCount(w.world, "GameDatas field could not be read"), 1);
        EXPECT_EQ(LogCount(w.world, "GameDatas could not be read"), 0);
    }
}

TEST_F(StartOperationsTest, SavesOnPauseAndQuitOnly) {
    test::ContentDir disk;
    test::TestWorld w(OnDisk(disk));
    StartOperations& ops = Start(w.world);
    engine::PreferenceStore& prefs = w.world.prefs();
    auto savedCoins = [&]() {
        GameDatas d;
        // Starting from -1 makes a record that is absent or cannot be read stand out from any
        // count the test saves.
        d.coinCount = -1;
        engine::FromJsonOverwrite(prefs.GetString(StartOperations::kRecordKey), d);
        return d.coinCount;
    };

    ops.gameData->coinCount = 1;
    w.Frames(2);
    EXPECT_FALSE(prefs.HasKey(StartOperations::kRecordKey));

    w.world.SetAppPaused(true);
    EXPECT_EQ(savedCoins(), 1);
    // The text on disk equals the one in memory, so a pause flushes the store as well as setting
    // the key.
    EXPECT_EQ(prefs.SnapshotOnDisk()["string"]["GameDatas"].get<std::string>(), prefs.GetString("GameDatas"));

    // The new count stays in memory through the resume and two frames, so the record still says 1
    // until Quit() writes 2.
    ops.gameData->coinCount = 2;
    w.world.SetAppPaused(false);  // a resume does not save
    w.Frames(2);
    EXPECT_EQ(savedCoins(), 1);

    w.world.Quit();
    EXPECT_EQ(savedCoins(), 2);
}

TEST_F(StartOperationsTest, PlayTimeKeepsCountingAfterMonthsOfPlay) {
    test::TestWorld w;
    auto data = std::make_shared<GameDatas>();
    // 2^19 s: a float counter stops here, since 1/60 s is below half its step.
    w.world.prefs().SetString(StartOperations::kRecordKey, R"({"totalSeconds": 524288})");
    Start(w.world, data);
    w.Seconds(10);
    // Floats near 524288 lie 1/16 = 0.0625 apart. A frame of 1/60, about 0.0167, is less than half
    // of that, 0.03125, and would be rounded away each time, so the 10 seconds add up only in a
    // wider counter.
    EXPECT_NEAR(data->totalSeconds, 524298.0, 1e-3);
}

TEST_F(StartOperationsTest, CountersRunInScaledTimeSoAPausedGameSavesFrozenCounters) {
    test::TestWorld w;
    auto data = std::make_shared<GameDatas>();
    w.world.prefs().SetString(StartOperations::kRecordKey, R"({"totalSeconds": 100, "sessionSeconds": 9})");
    StartOperations& ops = Start(w.world, data);
    // The stored session time of 9 is dropped at the start, so one second of play gives 1, while
    // the total goes on from 100 to 101.
    w.Seconds(1);
    EXPECT_NEAR(data->sessionSeconds, 1.0f, 1e-3f);
    EXPECT_NEAR(data->totalSeconds, 101.0f, 1e-3f);

    w.world.time().SetTimeScale(0);  // the pause menu
    w.Seconds(2);
    // The save still happens at time scale 0, and the two seconds spent there must not be in it.
    w.world.SetAppPaused(true);
    GameDatas saved;
    ASSERT_TRUE(engine::FromJsonOverwrite(w.world.prefs().GetString(StartOperations::kRecordKey), saved));
    EXPECT_NEAR(saved.sessionSeconds, 1.0f, 1e-3f);
    EXPECT_NEAR(saved.totalSeconds, 101.0f, 1e-3f);

    w.world.SetAppPaused(false);
    w.world.time().SetTimeScale(0.5f);
    // At half speed one real second adds 0.5, which takes the session from 1.0 to 1.5.
    w.Seconds(1);
    EXPECT_NEAR(ops.gameData->sessionSeconds, 1.5f, 1e-3f);
}

TEST(ZuvoGamesUtilityTest, UserIdIsMadeOnceStoredAndFlushed) {
    test::ContentDir disk;
    std::string id;
    {
        test::TestWorld w(OnDisk(disk));
        id = game::ZuvoGamesUtility::GetUserId(w.world);
        ASSERT_EQ(id.size(), 32u);
        // Upper-case letters also pass isxdigit, so they are ruled out separately: the id is 32
        // lower-case hex digits.
        for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << id;
        EXPECT_EQ(game::ZuvoGamesUtility::GetUserId(w.world), id);
        // No pause or quit has happened, so the id is on disk because GetUserId() flushes it
        // itself, unlike the player record.
        EXPECT_EQ(w.world.prefs().SnapshotOnDisk()["string"]["ZUVO_USER_ID"].get<std::string>(), id);
    }
    // A later run (differently seeded) reads the stored id.
    test::TestWorld later(OnDisk(disk, 99));
    // Getting the same id under another seed shows that it was read from the folder and not made
    // again.
    EXPECT_EQ(game::ZuvoGamesUtility::GetUserId(later.world), id);
}

TEST(ZuvoGamesUtilityTest, EmptyStoredIdIsReplaced) {
    test::TestWorld w;
    w.world.prefs().SetString(game::ZuvoGamesUtility::kUserIdKey, "");
    const std::string id = game::ZuvoGamesUtility::GetUserId(w.world);
    EXPECT_EQ(id.size(), 32u);
    // The new id is also written back under the key, so it is kept and not just returned.
    EXPECT_EQ(w.world.prefs().GetString(game::ZuvoGamesUtility::kUserIdKey), id);
}

}  // namespace
