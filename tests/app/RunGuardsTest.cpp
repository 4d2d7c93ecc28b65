// What keeps a run from losing progress on its way in and out: one process per data folder, quit
// signals that save and report, and a run that says so when none of its saves reached the disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/RunGuards.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"

namespace {

// Starts with a space so that it can be appended to any argument string. The macro has to be a
// string literal, as it is joined to the one before it at compile time.
const std::string kContent = " --content " ZUVO_TEST_CONTENT;

TEST(DataFolderLock, ASecondProcessOnTheSameFolderIsRefusedClearly) {
    test::TempDir dir;
    engine::DataDirLock held;
    // The test process itself plays the first user of the folder; the run below is the second.
    ASSERT_TRUE(held.Acquire(dir.Path()));
    const auto refused = test::RunZuvo("--headless --frames 2 --data-dir " + dir.Path() + kContent);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.out.find("another zuvo is already using the data folder " + dir.Path()), std::string::npos)
        << refused.out;

    // Assigning an empty lock over the held one lets the folder go, so the same command now
    // succeeds. This shows that the lock was the reason for the refusal.
    held = engine::DataDirLock();
    const auto alone = test::RunZuvo("--headless --frames 2 --data-dir " + dir.Path() + kContent);
    EXPECT_EQ(alone.exitCode, 0) << alone.out;
}

TEST(DataFolderLock, AFileWhereTheFolderShouldBeIsNamed) {
    test::TempDir dir;
    dir.Write("taken", "not a folder");
    const auto r = test::RunZuvo("--headless --frames 2 --data-dir " + dir.Path("taken") + kContent);
    // The exit code is the same 2 as for a folder in use, so the message has to tell the user
    // which path is wrong.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(dir.Path("taken")), std::string::npos) << r.out;
}

// Whether another process holds the folder's lock now.
bool LockedElsewhere(const std::string& dir) {
    // The lock file is looked for first, so the probe does not touch the folder before something
    // has created it. If the probe does get the lock, nobody else holds it, and the probe ends
    // with this call.
    engine::DataDirLock probe;
    return std::filesystem::exists(dir + "/.lock") && !probe.Acquire(dir);
}

TEST(QuitSignals, EndAHeadlessRunAsAQuitThatSavesAndReports) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        test::TempDir dir;
        const std::string data = dir.Path("data");
        // In steps of 0.0001, 100000 seconds of game time are a billion frames, so the run does
        // not end by itself before the signal comes.
        const pid_t pid = test::SpawnZuvo("--headless --scene Level --bot idle --max-seconds 100000 --fixed-dt 0.0001"
                                          " --data-dir " + data + " --report " + dir.Path("report.json") + kContent);
        // This must hold before the kill below: a process id of 0 or -1 would send the signal to
        // the test's own group or to every process it may reach.
        ASSERT_GT(pid, 0);
        // The lock is taken after the handlers are in place, so from then on a signal is a quit.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!LockedElsewhere(data) && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The loop also ends when its 20 seconds are up, so the lock is asked for once more to
        // tell the two endings apart.
        ASSERT_TRUE(LockedElsewhere(data));
        ASSERT_EQ(::kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream report(dir.Path("report.json"));
        ASSERT_TRUE(report.good());
        const auto parsed = nlohmann::json::parse(report);
        EXPECT_TRUE(parsed["prefs"]["string"].contains("GameDatas")) << "the quit saved the record";
    }
}

TEST(SaveOutcome, ARunWhoseEverySaveWasRefusedSaysSo) {
    test::TempDir dir;
    engine::PreferenceStore prefs(dir.Path());
    EXPECT_EQ(app::SaveOutcome(prefs), 0) << "a run that never saved";

    // The staging name taken by a folder refuses every save.
    const std::string blocked = engine::TempPathFor(dir.Path("prefs.json"));
    std::filesystem::create_directories(blocked);
    std::string reported;
    prefs.onSaveFailed = [&](const std::string& error) { reported = error; };
    prefs.SetInt("coins", 1);
    // Two refusals in a row, so the outcome of 3 below stands for a run with several attempts and
    // no success.
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_NE(reported.find("not saved"), std::string::npos) << reported;
    EXPECT_EQ(app::SaveOutcome(prefs), 3);

    // This form of remove takes a folder only if it is empty, which is enough here. With the name
    // free again the next save goes through, and that one success turns the outcome from 3 back to
    // 0.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(app::SaveOutcome(prefs), 0) << "one save reached the disk";
}

TEST(HeadlessRun, WithNothingToPlayItSaysSoAndStops) {
    test::TempDir dir;
    // Neither a bot nor an input file is given, so the level end that the run is told to wait for
    // would not come. The run has to notice this and stop, and it counts as a success.
    const auto r = test::RunZuvo("--headless --scene Level --until level-end --data-dir " + dir.Path() + kContent);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("nothing plays this headless run"), std::string::npos) << r.out;
}

}  // namespace
