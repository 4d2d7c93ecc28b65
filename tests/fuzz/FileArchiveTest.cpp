// The folder fuzz target's seeds reach cross-file cases only if each file comes out whole and
// under its own name; a path that could land outside the folder must never come out at all.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/FileArchive.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

Files Split(std::string_view archive) {
    Files out;
    for (const auto& f : fuzz::SplitArchive(archive)) out.emplace_back(f.path, std::string(f.bytes));
    return out;
}

TEST(FileArchive, SplitsIntoNamedFilesWithTheirBytes) {
    const struct {
        const char* archive;
        Files files;
    } cases[] = {
        {"comment\n--- a.json\n{}\n--- b/c.json\n[1,\n2]", {{"a.json", "{}"}, {"b/c.json", "[1,\n2]"}}},
        // A marker only counts at the start of a line; a body may hold the text elsewhere.
        {"--- a\nx --- b\n---c\n", {{"a", "x --- b\n---c\n"}}},
        {"--- a\n--- b", {{"a", ""}, {"b", ""}}},
        // A later file of the same path replaces the earlier, keeping its place.
        {"--- a\n1\n--- b\n2\n--- a\n3", {{"a", "3"}, {"b", "2"}}},
        {"no marker at all", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.archive), c.files) << c.archive;
}

TEST(FileArchive, SkipsPathsThatCouldLeaveTheFolder) {
    for (const char* path :
         {"../x", "a/../../x", "/etc/x", "a//b", "./a", "a/", "a\\b", "a b", "", "a/b/c/d/e/f/g/h/i"}) {
        const std::string archive = std::string("--- ") + path + "\nbad\n--- ok\ngood";
        EXPECT_EQ(Split(archive), (Files{{"ok", "good"}})) << path;
    }
}

}  // namespace
