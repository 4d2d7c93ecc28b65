/*
 * Exercises whole-file writing, reading and moving aside on real files in a temporary folder.
 * Contents are read back to prove nothing was lost, inode numbers show whether a file was replaced
 * or left alone, and failures must leave a reason in the caller's string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>

#include "engine/prefs/AtomicFile.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

TEST(AtomicFileTest, WritesReplacesAndReadsBack) {
    test::TempDir dir;
    const std::string path = dir.Path("deep/er/file.json");
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(path, "first", &error)) << error;
    // The length of 8 is needed because building the string from the literal alone would stop at
    // the NUL after six letters.
    ASSERT_TRUE(engine::WriteFileAtomically(path, std::string("second\0x", 8), &error)) << error;
    EXPECT_EQ(engine::ReadWholeFile(path), std::string("second\0x", 8));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The same text again leaves the file alone (it is the same file afterwards); a change, a
// prefix of the text or a link in its place is written as before.
TEST(AtomicFileTest, RewritesOnlyWhatChanged) {
    test::TempDir dir;
    const std::string path = dir.Path("file.json");
    // lstat looks at the link itself instead of what it points to, and a path that cannot be
    // examined yields 0.
    auto inode = [&](const std::string& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(engine::WriteFileAtomically(path, "same"));
    const auto first = inode(path);
    ASSERT_TRUE(engine::WriteFileAtomically(path, "same"));
    EXPECT_EQ(inode(path), first);
    // Three bytes that match the start of the old four: comparing only the length of the new text
    // would wrongly find nothing to do.
    ASSERT_TRUE(engine::WriteFileAtomically(path, "sam"));
    EXPECT_NE(inode(path), first);
    EXPECT_EQ(engine::ReadWholeFile(path), "sam");

    dir.Write("elsewhere", "linked");
    const std::string link = dir.Path("link.json");
    std::filesystem::create_symlink(dir.Path("elsewhere"), link);
    // Reading through the link already gives this text, so equal content alone must not skip the
    // write. The link has to become a regular file.
    ASSERT_TRUE(engine::WriteFileAtomically(link, "linked"));
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(engine::ReadWholeFile(link), "linked");
}

TEST(AtomicFileTest, ReadingMissingFileOrFolderFailsWithAReason) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(engine::ReadWholeFile(dir.Path("missing"), &error), std::nullopt);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    error.clear();
    // The folder itself exists and may even open on some systems, yet it must give no text and a
    // reason.
    EXPECT_EQ(engine::ReadWholeFile(dir.Path(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileTest, MovingAsideTwiceInOneSecondKeepsBothFiles) {
    test::TempDir dir;
    // One instant is shared by the three moves, so the timestamp part of their names is identical
    // and only a suffix can keep them apart.
    const auto now = std::chrono::system_clock::now();
    std::set<std::string> names;
    for (const char* text : {"one", "two", "three"}) {
        dir.Write("prefs.json", text);
        std::string moved = engine::MoveFileAside(dir.Path("prefs.json"), now);
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(engine::ReadWholeFile(moved), text);
        names.insert(std::filesystem::path(moved).filename().string());
    }
    EXPECT_EQ(names.size(), 3u);
    // Fourteen digits of time are required, and the trailing number is optional because the first
    // file moved in a second needs none.
    for (const auto& n : names)
        EXPECT_TRUE(std::regex_match(n, std::regex(R"(prefs\.json\.bad-\d{14}(-\d+)?)"))) << n;
    EXPECT_FALSE(dir.Exists("prefs.json"));
}

TEST(AtomicFileTest, MovingAsideAMissingFileFails) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(engine::MoveFileAside(dir.Path("nothing"), std::chrono::system_clock::now(), &error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
