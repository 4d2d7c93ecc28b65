/*
 * Checks scheduling, cancelling and channels of the notification service, and how they are kept on
 * disk. Most tests change one instance and then open a second one on the same temporary folder, so
 * what they compare has really been through the file. Outside a batch a change is written at once,
 * and the first instance need not be destroyed before the second reads. The last tests cover
 * running without a folder, a file that cannot be read and a folder that cannot be written.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/services/Notifications.h"
#include "engine/services/Services.h"
#include "tests/engine/prefs/TempDir.h"

using engine::Notifications;
using engine::Services;

namespace {

using namespace std::chrono_literals;

// Reduces the pending list to its ids in list order, so one comparison checks both what is left
// and its order.
std::vector<int> Ids(const Notifications& n) {
    std::vector<int> ids;
    for (const auto& p : n.Pending()) ids.push_back(p.id);
    return ids;
}

TEST(NotificationsTest, ScheduledNotificationsAndChannelsPersistAndIdsKeepIncreasing) {
    test::TempDir dir;
    // The extra 1.5 seconds shows how fractions are handled: the stored time ends in 001, cut down
    // and not rounded up to 002.
    const auto fire = std::chrono::system_clock::time_point(1'700'000'000s) + 1500ms;
    int first = 0, second = 0;
    {
        Services services(dir.Path());
        auto& n = services.notifications();
        n.RegisterChannel("daily", "Daily", "Daily reminders", 4);
        // The quotes and the line break have to be escaped in the file and come back unchanged.
        first = n.Schedule("Come back", "Your \"reward\"\nis waiting", "icon_small", "icon_large", fire);
        // This overload takes whole seconds since the epoch instead of a time_point.
        second = n.Schedule("Second", "text", "s", "l", std::int64_t{1'800'000'000});
        EXPECT_LT(first, second);
        EXPECT_EQ(n.LastSaveError(), "");
    }
    Services services(dir.Path());
    auto& n = services.notifications();
    ASSERT_EQ(n.Pending().size(), 2u);
    const auto& p = n.Pending()[0];
    EXPECT_EQ(p.id, first);
    EXPECT_EQ(p.title, "Come back");
    EXPECT_EQ(p.text, "Your \"reward\"\nis waiting");
    EXPECT_EQ(p.smallIcon, "icon_small");
    EXPECT_EQ(p.largeIcon, "icon_large");
    EXPECT_EQ(p.fireTimeSeconds, 1'700'000'001);  // kept to the second
    EXPECT_EQ(p.FireTime(), std::chrono::system_clock::time_point(1'700'000'001s));
    EXPECT_EQ(n.Pending()[1].fireTimeSeconds, 1'800'000'000);
    ASSERT_EQ(n.Channels().size(), 1u);
    EXPECT_EQ(n.Channels()[0], (engine::NotificationChannel{"daily", "Daily", "Daily reminders", 4}));

    // Even once nothing is pending, ids are never handed out twice.
    n.CancelAll();
    Services again(dir.Path());
    int third = again.notifications().Schedule("Third", "", "", "", std::int64_t{0});
    // The next id has to be stored apart from the pending list, which was empty when this instance
    // loaded. Taking the highest pending id plus one would hand out old ids again.
    EXPECT_GT(third, second);
}

TEST(NotificationsTest, CancelRemovesOnlyThatNotificationAndPersists) {
    test::TempDir dir;
    Notifications n(dir.Path());
    int a = n.Schedule("a", "", "", "", std::int64_t{10});
    int b = n.Schedule("b", "", "", "", std::int64_t{20});
    int c = n.Schedule("c", "", "", "", std::int64_t{30});

    EXPECT_TRUE(n.Cancel(b));
    // Cancel() returns true only if something was removed, so a repeated or unknown id gives false
    // and changes nothing.
    EXPECT_FALSE(n.Cancel(b));
    EXPECT_FALSE(n.Cancel(12345));
    EXPECT_EQ(Ids(n), (std::vector<int>{a, c}));
    // Read by a second instance while n is still alive, which shows that the cancel was saved at
    // once.
    EXPECT_EQ(Ids(Notifications(dir.Path())), (std::vector<int>{a, c}));
}

// Changes inside a batch reach the file when the outermost batch closes, not before.
TEST(NotificationsTest, BatchedChangesAreWrittenWhenTheOutermostBatchCloses) {
    test::TempDir dir;
    Notifications n(dir.Path());
    const int kept = n.Schedule("kept", "", "", "", std::int64_t{10});
    int added = 0;
    {
        Notifications::Batch outer(n);
        {
            Notifications::Batch inner(n);
            // Takes effect in memory straight away; the batch holds back only the writing.
            n.CancelAll();
            n.RegisterChannel("daily", "Daily", "");
            added = n.Schedule("added", "", "", "", std::int64_t{20});
        }
        // The inner batch has closed here but the outer one is still open, so a new instance still
        // reads the state from before both.
        EXPECT_EQ(Ids(Notifications(dir.Path())), (std::vector<int>{kept}));
    }
    EXPECT_EQ(n.LastSaveError(), "");
    const Notifications reread(dir.Path());
    // One write at the end carries the cancel, the channel and the new notification together.
    EXPECT_EQ(Ids(reread), (std::vector<int>{added}));
    EXPECT_EQ(reread.Channels().size(), 1u);
}

TEST(NotificationsTest, RegisteringAChannelAgainUpdatesIt) {
    Notifications n("");
    n.RegisterChannel("daily", "Daily", "old");
    n.RegisterChannel("events", "Events", "e");
    n.RegisterChannel("daily", "Every day", "new");
    ASSERT_EQ(n.Channels().size(), 2u);
    // The entry is replaced where it stands: "daily" stays first with its new texts, and "events"
    // is not pushed forward.
    EXPECT_EQ(n.Channels()[0], (engine::NotificationChannel{"daily", "Every day", "new"}));
}

TEST(NotificationsTest, WithoutDataFolderEverythingStaysInMemory) {
    Notifications n("");
    int a = n.Schedule("a", "", "", "", std::int64_t{1});
    int b = n.Schedule("b", "", "", "", std::int64_t{2});
    EXPECT_LT(a, b);
    EXPECT_EQ(n.Pending().size(), 2u);
    EXPECT_EQ(n.FilePath(), "");
    EXPECT_EQ(n.LastSaveError(), "");
    // A relative path, so this looks in the working directory, where nothing may have been
    // written.
    EXPECT_FALSE(std::filesystem::exists("notifications.json"));
}

TEST(NotificationsTest, BrokenFileIsMovedAsideAndLoggedOnce) {
    test::TempDir dir;
    // Valid JSON with the wrong type: the id is text where a number is needed. The whole file is
    // rejected, not just that entry.
    dir.Write("notifications.json", R"({"nextId": 3, "channels": [], "pending": [{"id": "x"}]})");
    Services services(dir.Path());
    EXPECT_TRUE(services.log().Contains("notifications.json"));
    EXPECT_EQ(services.log().Lines().size(), 1u);
    // Empty by now because the problem has already gone to the log. A value still held here could
    // be reported a second time.
    EXPECT_EQ(services.notifications().LoadProblem(), std::nullopt);
    EXPECT_TRUE(services.notifications().Pending().empty());
    // The unreadable file is kept under a new name, so its content is not lost when the next save
    // writes a fresh one.
    EXPECT_EQ(dir.Names("notifications.json.bad-").size(), 1u);

    services.notifications().Schedule("a", "", "", "", std::int64_t{1});
    EXPECT_EQ(Notifications(dir.Path()).Pending().size(), 1u);
}

TEST(NotificationsTest, RefusedWriteIsReportedButTheNotificationIsKept) {
    test::TempDir dir;
    dir.Write("file", "x");
    // "file" is a regular file, so no folder can be created beneath it and the save has to fail.
    Notifications n(dir.Path("file/sub"));
    n.Schedule("a", "", "", "", std::int64_t{1});
    EXPECT_NE(n.LastSaveError(), "");
    // The failed save does not undo the change: the notification stays in memory and the error
    // text tells the caller.
    EXPECT_EQ(n.Pending().size(), 1u);
}

}  // namespace
