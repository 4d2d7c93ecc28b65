// The store against a hostile or damaged data folder: planted links, leftovers of crashed saves,
// many damaged starts, many keys, special files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/DebugLog.h"
#include "tests/engine/prefs/TempDir.h"

using engine::PreferenceStore;

namespace {

TEST(StoreSafety, SaveNeverWritesThroughAPlantedTempLink) {
    test::TempDir dir;
    test::TempDir elsewhere;
    elsewhere.Write("victim", "precious");
    PreferenceStore store(dir.Path());
    const std::string temp = engine::TempPathFor(dir.Path("prefs.json"));
    // Planted after the store has opened, because opening clears leftover temporary files. A save
    // that simply opened this name for writing would follow the link and overwrite "victim".
    std::filesystem::create_symlink(elsewhere.Path("victim"), temp);
    store.SetInt("coins", 7);
    ASSERT_TRUE(store.Save()) << store.LastSaveError();
    EXPECT_EQ(elsewhere.Read("victim"), "precious");
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("coins"), 7);
    // symlink_status looks at the name itself and does not follow it, so a link left behind would
    // be noticed whatever it points to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
}

TEST(StoreSafety, AStaleTempFileIsRemovedWhenTheStoreOpens) {
    test::TempDir dir;
    // The older shared name and another process's staged file, both left by a crash.
    dir.Write("prefs.json.tmp", "{\"int\": {\"half");
    dir.Write("prefs.json.tmp-999999", "{\"int\": {\"half");
    // Building the store is enough to clear both names; no Save is involved.
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(dir.Exists("prefs.json.tmp"));
    EXPECT_FALSE(dir.Exists("prefs.json.tmp-999999"));
}

TEST(StoreSafety, DamagedStartsKeepOnlyTheNewestFewAndAlwaysTheOneJustFound) {
    test::TempDir dir;
    // Twelve starts go well past the limit of three copies and may fall within one second, so
    // dated names can clash. The copy just made is therefore looked for by its contents, not its
    // name.
    for (int start = 0; start < 12; ++start) {
        const std::string text = "broken " + std::to_string(start);
        dir.Write("prefs.json", text);
        PreferenceStore store(dir.Path());
        ASSERT_TRUE(store.LoadProblem());
        const auto aside = dir.Names("prefs.json.bad-");
        EXPECT_LE(aside.size(), 3u);
        bool kept = false;
        for (const auto& name : aside) kept = kept || dir.Read(name) == text;
        EXPECT_TRUE(kept) << "start " << start;
    }
}

TEST(StoreSafety, EveryNameOfTheSecondTakenStillMovesTheFileAside) {
    test::TempDir dir;
    const auto now = std::chrono::system_clock::now();
    dir.Write("prefs.json", "first");
    const std::string base = engine::MoveFileAside(dir.Path("prefs.json"), now);
    ASSERT_FALSE(base.empty());
    // Together with base itself this takes 1000 names of that second. The store must still find a
    // free one for its own broken file, then thin the copies down to three or fewer.
    for (int n = 1; n < 1000; ++n) dir.Write(std::filesystem::path(base).filename().string() + "-" + std::to_string(n), "old");
    dir.Write("prefs.json", "{\"int\": ");
    PreferenceStore store(dir.Path());
    ASSERT_TRUE(store.LoadProblem());
    EXPECT_FALSE(dir.Exists("prefs.json"));
    EXPECT_LE(dir.Names("prefs.json.bad-").size(), 3u);
    bool kept = false;
    for (const auto& name : dir.Names("prefs.json.bad-")) kept = kept || dir.Read(name) == "{\"int\": ";
    EXPECT_TRUE(kept);
}

TEST(StoreSafety, AFileThatCanNeitherBeReadNorMovedIsNeverSavedOver) {
    test::TempDir dir;
    dir.Write("prefs.json", "{broken");
    ::chmod(dir.Path().c_str(), 0500);  // no new names in the folder
    // Loading happens in the constructor, so the folder is read-only just for this line: the file
    // can be read, but not renamed. Rights return at once so that the refusal below cannot come
    // from permissions and the folder can be deleted afterwards.
    PreferenceStore store(dir.Path());
    ::chmod(dir.Path().c_str(), 0700);
    // A superuser is not held back by the folder's mode, so there the file was moved aside and the
    // case cannot be set up.
    if (!dir.Exists("prefs.json")) GTEST_SKIP() << "running with rights that ignore folder permissions";
    ASSERT_TRUE(store.LoadProblem());
    store.SetInt("coins", 1);
    // The unreadable file is still the only copy of the user's data, so the save is refused
    // instead of replacing it.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(dir.Read("prefs.json"), "{broken");
}

TEST(StoreSafety, SpecialFilesInPlaceOfTheStoreAreMovedAsideWithoutHanging) {
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        test::TempDir dir;
        if (std::string(kind) == "fifo")
            ASSERT_EQ(::mkfifo(dir.Path("prefs.json").c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", dir.Path("prefs.json"));
        // A plain open of a FIFO for reading waits for a writer, and /dev/zero never reaches an
        // end. The store has to check the type of file before reading, or this line would not
        // return.
        PreferenceStore store(dir.Path());
        auto problem = store.LoadProblem();
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find("not a regular file"), std::string::npos) << *problem;
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Save());
    }
}

TEST(StoreSafety, ManyKeysLoadBack) {
    test::TempDir dir;
    {
        PreferenceStore store(dir.Path());
        // Enough keys that work growing with the square of their number would make the test very
        // slow.
        for (int i = 0; i < 100000; ++i) store.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(store.LoadProblem());
    EXPECT_EQ(store.GetInt("k99999"), 99999);
}

TEST(DebugLogLines, AHugeLineIsCutAndBadBytesReplaced) {
    engine::DebugLog log;
    log.Log("GameDatas: " + std::string(10u << 20, 'x'));
    // The byte 0xFF never occurs in UTF-8. It becomes U+FFFD, the three bytes EF BF BD, and the
    // text around it is kept.
    log.Log("path /data/\xff/prefs.json");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_LE(log.Lines()[0].size(), engine::DebugLog::kMaxLineBytes);
    // The dots count towards the limit: the cut line, dots included, is at most kMaxLineBytes
    // long.
    EXPECT_EQ(log.Lines()[0].substr(log.Lines()[0].size() - 3), "...");
    EXPECT_EQ(log.Lines()[1], "path /data/\xEF\xBF\xBD/prefs.json");
}

}  // namespace
