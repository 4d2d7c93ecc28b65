/*
 * Checks the small services a World carries: published events, analytics state, the debug log and
 * the set that holds them. Most tests build one service alone and read back what it recorded; one
 * goes through World. The last test overfills the log to show that old entries make way for new
 * ones and are still counted, and puts the publisher through the same run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/World.h"
#include "engine/services/DebugLog.h"
#include "engine/services/Publisher.h"
#include "engine/services/Services.h"

using engine::Json;

namespace {

TEST(PublisherTest, RecordsEventsInOrderWithTheirFields) {
    engine::Publisher publisher;
    publisher.LevelStarted("3");
    publisher.LevelFinished(false, 50);
    publisher.LevelFinished(true, 120, {{"stars", 3}});
    // An empty object counts as no properties: the event must come out without that key, since the
    // whole array is compared below.
    publisher.LevelFinished(true, 0, Json::object());

    EXPECT_EQ(publisher.Events(), Json::parse(R"([
        {"event": "levelStarted", "level": "3"},
        {"event": "levelFinished", "completed": false, "score": 50},
        {"event": "levelFinished", "completed": true, "score": 120, "properties": {"stars": 3}},
        {"event": "levelFinished", "completed": true, "score": 0}
    ])"));
    publisher.Clear();
    // Still an empty array after Clear, not null.
    EXPECT_EQ(publisher.Events(), Json::array());
}

TEST(AnalyticsTest, KeepsInitialisationAndUserId) {
    engine::Analytics analytics;
    EXPECT_FALSE(analytics.IsInitialised());
    // Set before Initialise on purpose: initialising must not wipe the id.
    analytics.SetCustomUserId("player-7");
    analytics.Initialise();
    EXPECT_TRUE(analytics.IsInitialised());
    EXPECT_EQ(analytics.UserId(), "player-7");
}

TEST(DebugLogTest, KeepsLinesInOrderAndEchoesOnlyWhenAsked) {
    engine::DebugLog log;
    // Reading the captured text also ends the capture, so the echo part below has to start a new
    // one.
    testing::internal::CaptureStderr();
    log.Log("first");
    log.Log("second line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    log.SetEcho(true);
    testing::internal::CaptureStderr();
    log.Log("third");
    // Turning echo on does not print the lines logged before it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "third\n");

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"first", "second line", "third"}));
    // The text sits inside "second line" and spans the space, so Contains looks within a line
    // rather than comparing it whole.
    EXPECT_TRUE(log.Contains("cond li"));
    EXPECT_FALSE(log.Contains("fourth"));
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("first"));
}

TEST(ServicesTest, WorldOwnsOneSetOfServices) {
    engine::World world;
    world.services().log().Log("hello");
    world.services().haptics().Preset(engine::HapticPreset::Success);
    // A separate services() call sees the line logged above, so it reaches the same log.
    EXPECT_TRUE(world.services().log().Contains("hello"));
    EXPECT_EQ(world.services().haptics().Requests().size(), 1u);
    EXPECT_EQ(world.services().DataDir(), "");
}

}  // namespace

namespace {

// A run of a million levels must not keep a million levels' lines and events.
TEST(LongRunHistories, KeepTheLatestAndCountWhatWentBefore) {
    engine::DebugLog log;
    engine::Publisher publisher;
    const long total = static_cast<long>(engine::DebugLog::kMaxLines) * 3 + 7;
    for (long i = 0; i < total; ++i) {
        // The number in each line shows which entries survive.
        log.Log("line " + std::to_string(i));
        publisher.LevelStarted(std::to_string(i));
    }
    // An upper bound, not an exact size, so it does not matter how many lines are dropped at a
    // time. Kept and dropped together must still come to exactly total.
    EXPECT_LE(log.Lines().size(), engine::DebugLog::kMaxLines);
    EXPECT_EQ(log.Lines().back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(log.DroppedLines() + static_cast<long>(log.Lines().size()), total);
    EXPECT_LE(publisher.Events().size(), engine::Publisher::kMaxEvents);
    EXPECT_EQ(publisher.Events().back()["level"], std::to_string(total - 1));
    EXPECT_EQ(publisher.DroppedEvents() + static_cast<long>(publisher.Events().size()), total);
}

}  // namespace
