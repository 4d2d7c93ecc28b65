// The shell's small components, alone and in the shipped scenes: reminders, the frame-rate
// readout, the exit panel, the connectivity notice, the keep-alive marker, the single-instance
// base, analytics start-up and the rating hook.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/shell/DoNotDestroy.h"
#include "game/shell/ExitScript.h"
#include "game/shell/FpsDisplay.h"
#include "game/shell/InternetCheck.h"
#include "game/shell/LocalNotificationScript.h"
#include "game/shell/RateUs.h"
#include "game/shell/Singleton.h"
#include "game/shell/Utilitiess.h"
#include "game/shell/ZuvoGamesUtility.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using Clock = std::chrono::system_clock;

// Builds a time point from local calendar fields. The C structure counts years from 1900 and
// months from 0, hence the two subtractions.
Clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date. A fixed
    // 0 could shift the result by an hour in some time zones.
    t.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&t));
}

// Drops fractions of a second, to match the whole seconds in which a notification stores its fire
// time.
std::int64_t Seconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

class Reminders : public testing::Test {
protected:
    // Runs a reminder component once, as a scene start would, at the given local time.
    void StartAt(Clock::time_point now) {
        engine::GameObject& obj = w.world.CreateObject("Reminders");
        // Inactive until the record and clock are in place, so the component does not start
        // without them. Each call adds a new object and leaves the earlier ones in the world.
        obj.SetActive(false);
        auto& script = obj.AddComponent<game::LocalNotificationScript>();
        script.gameData = record;
        // The lambda holds its own copy of the fixed time, so the schedule does not depend on when
        // the test is run.
        script.now = [now] { return now; };
        obj.SetActive(true);
        w.Frames(1);
    }
    // Returns the live list, which changes with later starts. Copy what has to be compared across
    // a start.
    const std::vector<engine::ScheduledNotification>& Pending() {
        return w.world.services().notifications().Pending();
    }

    test::TestWorld w;
    // Reminders are switched on here because the component schedules nothing while this setting is
    // off.
    std::shared_ptr<game::GameDatas> record = [] {
        auto d = std::make_shared<game::GameDatas>();
        d->notification = true;
        return d;
    }();
};

TEST_F(Reminders, TenDailyAtMiddayKeepingTheMinutesAndSecondsOfTheStart) {
    struct Case {
        int hour, minute, second;
    };
    // One start before midday, one late in the evening and one exactly at midnight: the hour of
    // the start must not move the series to another day.
    for (const Case& c : {Case{9, 41, 20}, Case{23, 5, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        StartAt(LocalTime(2026, 6, 10, c.hour, c.minute, c.second));
        // The cases share one world, so ten entries also means that each start removed the series
        // of the case before it.
        ASSERT_EQ(Pending().size(), 10u);
        for (int k = 1; k <= 10; ++k) {
            const auto& n = Pending()[static_cast<size_t>(k - 1)];
            // Reminder k fires k + 1 days after the start. From 10 June at 9:41:20, the first is
            // due on 12 June at 12:41:20 and the tenth on 21 June.
            EXPECT_EQ(n.fireTimeSeconds, Seconds(LocalTime(2026, 6, 10 + k + 1, 12, c.minute, c.second))) << k;
            EXPECT_EQ(n.smallIcon, "retention");
            EXPECT_EQ(n.largeIcon, "large");
            // The id is kept in the preferences under retDay1 to retDay10, so it can be found
            // again by a component that did not schedule it.
            EXPECT_EQ(w.world.prefs().GetInt("retDay" + std::to_string(k)), n.id);
        }
    }
    EXPECT_EQ(Pending().front().title, "Come and Play");
    EXPECT_EQ(Pending().back().text, "Come back...");
    const auto& channels = w.world.services().notifications().Channels();
    // Still ten after three starts, so registering a channel again does not add a second entry.
    ASSERT_EQ(channels.size(), 10u);
    EXPECT_EQ(channels[2], (engine::NotificationChannel{"retDay3", "retDay3Channel", "retDay3ChannelDescription", 4}));
}

TEST_F(Reminders, ASecondStartReplacesTheSeriesAndSwitchedOffSchedulesNone) {
    StartAt(LocalTime(2026, 6, 10, 9, 0, 0));
    // Copies the id itself, since the entry it comes from is replaced by the next start.
    const int firstId = Pending().front().id;
    StartAt(LocalTime(2026, 6, 10, 10, 0, 0));
    ASSERT_EQ(Pending().size(), 10u);
    EXPECT_GT(Pending().front().id, firstId);

    record->notification = false;
    // This auto makes a copy of the list. A reference would compare the pending list with itself
    // below.
    const auto before = Pending();
    StartAt(LocalTime(2026, 6, 11, 9, 0, 0));
    // With the setting off, a start adds nothing but also leaves the waiting series alone.
    // Cancelling it takes the explicit call below.
    ASSERT_EQ(Pending().size(), 10u);
    EXPECT_EQ(Pending().front().id, before.front().id);

    w.world.FindFirst<game::LocalNotificationScript>()->RemoveNotification();
    EXPECT_TRUE(Pending().empty());
}

TEST(ShellUtilities, FrameRateReadsTheAverageEveryHalfSecondAndZeroWhenPaused) {
    test::TestWorld w;
    engine::GameObject& obj = w.world.CreateObject("Fps");
    auto& text = obj.AddComponent<engine::Text>();
    obj.AddComponent<game::FpsDisplay>();
    w.Seconds(0.5f);
    // Half a second of test frames is enough for one reading, which is the average rate with two
    // decimals.
    EXPECT_EQ(text.text, "FrameRate = 60.00");
    w.world.time().SetTimeScale(0);
    w.Seconds(0.5f);
    // The text changes although scaled time stands still, so the half-second interval must not be
    // counted in scaled time.
    EXPECT_EQ(text.text, "FrameRate = 0.00");
}

TEST(ShellUtilities, BackKeyOpensAndClosesTheExitPanelWhoseConfirmQuits) {
    test::TestWorld w;
    engine::GameObject& panel = w.world.CreateObject("ExitPanel");
    engine::GameObject& obj = w.world.CreateObject("Exit");
    obj.SetActive(false);
    auto& exit = obj.AddComponent<game::ExitScript>();
    exit.exitPanel = &panel;
    obj.SetActive(true);
    w.Frames(1);
    // The panel was created active, so the component's start is what closes it.
    EXPECT_FALSE(panel.ActiveSelf());
    for (bool open : {true, false}) {
        w.world.input().PressKey("Escape");
        // Two frames follow each press, so a press that acted in both of them would flip the panel
        // back and fail the check.
        w.Frames(2);
        EXPECT_EQ(panel.ActiveSelf(), open);
    }
    EXPECT_EQ(w.world.services().log().Lines().back(), "asd2");
    exit.ExitTheGame();
    EXPECT_TRUE(w.world.QuitRequested());
    EXPECT_EQ(w.world.services().log().Lines().back(), "asd");
}

TEST(ShellUtilities, ConnectivityNoticeHidesItselfAndGroundDistanceIgnoresHeight) {
    test::TestWorld w;
    engine::GameObject& notice = w.world.CreateObject("NoInternet");
    notice.AddComponent<game::InternetCheck>();
    w.Frames(1);
    EXPECT_FALSE(notice.ActiveSelf());
    // Only the ground axes count: the differences 3 and 4 give 5. With the height difference of 7
    // included, the result would be about 8.6.
    EXPECT_FLOAT_EQ(game::Utilitiess::Distance({0, 5, 0}, {3, -2, 4}), 5.0f);
}

// Two types give two separate instantiations of the template, so one can be used for the normal
// life of an instance and the other for the quit.
class Lonely : public game::Singleton<Lonely> {};
class Parting : public game::Singleton<Parting> {};

TEST(ShellUtilities, SingleInstanceIsMadeOnceKeptAcrossScenesAndRefusedAfterQuit) {
    test::TestWorld w;
    Lonely* first = Lonely::Instance(w.world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Lonely::Instance(w.world), first);
    EXPECT_NE(first->gameObject().Name().find(" (Singleton)"), std::string::npos);
    EXPECT_EQ(&first->gameObject().scene(), &w.world.KeepAliveScene());

    // The instance must exist before the quit, since the case tested is asking for one that has
    // already been destroyed.
    ASSERT_NE(Parting::Instance(w.world), nullptr);
    w.world.Quit();
    w.Frames(1);
    EXPECT_EQ(Parting::Instance(w.world), nullptr);
    // The message is checked in two pieces, which leaves the text between the quotes open.
    EXPECT_NE(w.world.services().log().Lines().back().find("[Singleton] Instance '"), std::string::npos);
    EXPECT_NE(w.world.services().log().Lines().back().find("' already destroyed. Returning null."), std::string::npos);
}

engine::WorldConfig Shipped(const test::TempDir& data) {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_CONTENT;
    config.dataDir = data.Path();
    return config;
}

TEST(ShellUtilities, SplashStartsAnalyticsWithTheStoredUserIdAndKeepsItsStartUpObject) {
    test::TempDir data;
    test::TestWorld w{Shipped(data)};
    ASSERT_TRUE(w.world.assets().Open());
    ASSERT_TRUE(w.world.LoadSceneNow("Splash"));
    w.Frames(1);
    const engine::Analytics& analytics = w.world.services().analytics();
    EXPECT_TRUE(analytics.IsInitialised());
    EXPECT_EQ(analytics.UserId().size(), 32u);
    EXPECT_EQ(analytics.UserId(), w.world.prefs().GetString(game::ZuvoGamesUtility::kUserIdKey));
    // A second store opened on the same folder sees only what is on disk, so the id must have been
    // flushed and not just held in memory.
    EXPECT_EQ(engine::PreferenceStore(data.Path()).GetString("ZUVO_USER_ID"), analytics.UserId());
    ASSERT_TRUE(w.world.LoadSceneNow("Menu"));
    // The object came with the splash scene, so finding it after the switch to the menu shows that
    // it was kept alive.
    EXPECT_NE(w.world.FindFirst<game::DoNotDestroy>(), nullptr);
}

TEST(ShellUtilities, TheLevelSceneCarriesTheRatingHookExitPanelAndReadout) {
    test::TempDir data;
    test::TestWorld w{Shipped(data)};
    ASSERT_TRUE(w.world.assets().Open());
    ASSERT_TRUE(w.world.LoadSceneNow("Level"));
    // The components need to have started before the panel is checked, because it is their start
    // that closes it.
    w.Frames(2);
    EXPECT_NE(w.world.FindFirst<game::RateUs>(true), nullptr);
    auto* exit = w.world.FindFirst<game::ExitScript>(true);
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(exit->exitPanel.Get(), nullptr);
    EXPECT_FALSE(exit->exitPanel->ActiveSelf());
    EXPECT_NE(w.world.FindFirst<game::FpsDisplay>(true), nullptr);
    // Ten pending reminders show that the level start ran the reminder component with
    // notifications switched on in the record.
    EXPECT_EQ(w.world.services().notifications().Pending().size(), 10u);
}

}  // namespace
