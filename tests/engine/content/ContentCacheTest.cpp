// The compact form gives back exactly what the text parse gave, and the cache never serves a
// parse of bytes that are no longer the file's.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/BuildIdentity.h"
#include "engine/content/CompactJson.h"
#include "engine/content/ContentCache.h"
#include "engine/content/SafeRead.h"
#include "tests/support/ContentDir.h"
#include "tests/support/SameJson.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A text that does not parse is noted as a failure and comes back as null, so the calling test
// goes on without reading an empty result.
Json Parse(const std::string& text) {
    std::string error;
    auto json = engine::ParseJsonSafely<Json>(text, &error);
    EXPECT_TRUE(json) << error;
    return json ? *json : Json();
}

TEST(CompactJson, GivesBackEveryKindOrderAndByte) {
    // The values sit at the edges of what JSON can hold: the lowest signed and the highest
    // unsigned 64-bit integer, a whole number written as a float, negative zero, a string with a
    // zero character inside, an empty key, and keys out of alphabetical order.
    const char* cases[] = {
        "null", "true", "false", "0", "-9223372036854775808", "18446744073709551615", "1.0", "-0.0", "1e-300",
        R"("")", R"("line\nbreak \"quoted\" \u00e9\u0000 日本")", "[]", "{}", "[[[]], {}, [1, 2.5, \"x\"]]",
        R"({"z": 1, "a": {"m": [true, null], "b": -3}, "": "empty key"})",
        R"({"a long key that does not fit in place": "a long value that does not fit in place either"})",
    };
    for (const char* text : cases) {
        const Json original = Parse(text);
        const auto back = engine::DecodeCompactJson(engine::EncodeCompactJson(original), engine::kMaxJsonDepth);
        // Asserted, since the next line reads through the result.
        ASSERT_TRUE(back) << text;
        EXPECT_TRUE(test::SameJson(*back, original)) << text << " came back as " << back->dump();
    }
}

// Every file of the game's content, so a kind of value the cases above miss is found here.
TEST(CompactJson, GivesBackEveryContentFile) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ZUVO_TEST_CONTENT)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        const auto text = engine::ReadRegularFile(entry.path().string(), engine::kMaxContentFileBytes, &error);
        ASSERT_TRUE(text) << error;
        const auto json = engine::ParseJsonSafely<Json>(*text, &error);
        if (!json) continue;  // a file kept broken on purpose is the parser's to report
        const auto back = engine::DecodeCompactJson(engine::EncodeCompactJson(*json), engine::kMaxJsonDepth);
        ASSERT_TRUE(back && test::SameJson(*back, *json)) << entry.path();
        ++files;
    }
    // Without this the test would also pass if the folder held no JSON or each file had been
    // skipped.
    EXPECT_GT(files, 0);
}

TEST(CompactJson, RefusesCutDamagedAndTooDeepBytes) {
    const std::string whole = engine::EncodeCompactJson(Parse(R"({"a": [1, "two", {"b": 3.5}], "c": "d"})"));
    // Tries each proper beginning of the bytes, from none at all to all but the last one, so a cut
    // inside any value or count is covered.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(engine::DecodeCompactJson(std::string_view(whole).substr(0, cut), 10)) << "cut at " << cut;
    EXPECT_FALSE(engine::DecodeCompactJson(whole + "x", 10)) << "trailing bytes";
    EXPECT_FALSE(engine::DecodeCompactJson(std::string("\x07\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 10), 10))
        << "a count far past the bytes there are";
    EXPECT_FALSE(engine::DecodeCompactJson(std::string(1, '\x63'), 10)) << "an unknown kind";
    // Four arrays lie inside one another, and the number in the innermost adds no level: a limit
    // of 4 lets it through and 3 does not.
    const std::string deep = engine::EncodeCompactJson(Parse("[[[[1]]]]"));
    EXPECT_TRUE(engine::DecodeCompactJson(deep, 4));
    EXPECT_FALSE(engine::DecodeCompactJson(deep, 3));
}

// A content folder and a cache folder of the test's own; the process's cache folder is put back.
class ContentCache : public testing::Test {
protected:
    // The folder setting belongs to the whole process, so the old value is kept before it is
    // replaced; otherwise later tests would go on using this one's folder.
    void SetUp() override {
        saved_ = engine::ContentCacheFolder();
        engine::SetContentCacheFolder(cache_);
    }
    void TearDown() override {
        // The setting is put back before the folder is removed, so the cache is not left pointing
        // at a folder that is gone.
        engine::SetContentCacheFolder(saved_);
        fs::remove_all(cache_);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        dir_.Write(name, text);
        return fs::path(dir_.Root()) / name;
    }
    // A folder that does not exist counts as empty. The check is needed because directory_iterator
    // throws on a missing path, and the tests that keep nothing may leave none.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        if (fs::exists(cache_))
            for (const auto& entry : fs::directory_iterator(cache_)) kept.push_back(entry.path());
        return kept;
    }

    // Must stay above cache_, which takes its path from dir_; members are built in the order they
    // are declared. The cache lies beside the content folder and not in it, which is why TearDown
    // removes it separately.
    test::ContentDir dir_;
    fs::path cache_ = fs::path(dir_.Root() + "-cache");
    fs::path saved_;
};

TEST_F(ContentCache, AFileRewrittenAtTheSameSizeAndTimeIsReadAgain) {
    const fs::path file = Write("A.json", R"({"lives": 1})");
    std::string error;
    const auto first = engine::ParsedContentFile(file, &error);
    ASSERT_NE(first, nullptr) << error;
    // Compares the pointers, not the values: the second call has to hand back the very same parse.
    EXPECT_EQ(engine::ParsedContentFile(file, &error), first) << "unchanged bytes share one parse";

    // An editor or a checkout may leave the old time on new bytes of the same length.
    const auto time = fs::last_write_time(file);
    // The new text differs in one digit and has the same length. With the old time put back as
    // well, size and time say nothing has changed and the bytes alone tell the two apart.
    Write("A.json", R"({"lives": 2})");
    fs::last_write_time(file, time);
    const auto second = engine::ParsedContentFile(file, &error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ((*second)["lives"], 2);
}

TEST_F(ContentCache, TheKeptFormServesOtherProcessesAndADamagedOneIsRemade) {
    const std::string text = R"({"record": "Settings", "fields": {"lives": 3, "name": "kept"}})";
    std::string error;
    ASSERT_NE(engine::ParsedContentFile(Write("A.json", text), &error), nullptr) << error;
    ASSERT_EQ(Kept().size(), 1u) << "one kept form, named by the text";
    const fs::path kept = Kept().front();
    const auto size = fs::file_size(kept);
    // Reads the file afresh on each call, so it can show both the first form and the one written
    // after damage.
    const auto Bytes = [&] {
        std::ifstream in(kept, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string whole = Bytes();

    // Another file of the same bytes stands for a later process: the in-process share misses.
    const auto fromKept = engine::ParsedContentFile(Write("B.json", text), &error);
    ASSERT_NE(fromKept, nullptr) << error;
    EXPECT_TRUE(test::SameJson(*fromKept, Parse(text)));

    // One damage is four bytes long, the other has the right length but is all zeros, so a check
    // of the size alone would miss the second.
    for (const std::string& damage : {std::string("zuvo"), std::string(size, '\0')}) {
        std::ofstream(kept, std::ios::binary) << damage;
        // The file name carries the damage's length, which makes it a new file each time. An old
        // name could be answered from memory, and the damaged form would not be looked at.
        const auto reparsed = engine::ParsedContentFile(Write("C" + std::to_string(damage.size()) + ".json", text), &error);
        ASSERT_NE(reparsed, nullptr) << error;
        EXPECT_TRUE(test::SameJson(*reparsed, Parse(text))) << "damaged to " << damage.size() << " bytes";
        // Equal to the first form byte for byte: the same text has to give the same compact bytes
        // each time.
        EXPECT_EQ(Bytes(), whole) << "the damaged form is written again whole";
    }
}

TEST_F(ContentCache, BadTextIsReportedAsTheParserWordsItAndNeverKept) {
    const std::string text = "{\n  \"lives\": 1,\n  \"name\": \n}";
    std::string expected;
    // The parser's own message is taken first, then the cache is given the same text. The two must
    // match exactly, so the cache may add nothing such as a file name.
    ASSERT_FALSE(engine::ParseJsonSafely<Json>(text, &expected));
    std::string error;
    EXPECT_EQ(engine::ParsedContentFile(Write("Bad.json", text), &error), nullptr);
    EXPECT_EQ(error, expected);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(ContentCache, FormsWrittenLongAgoAreClearedWhenANewOneIsKept) {
    fs::create_directories(cache_);
    const fs::path old = cache_ / "0123456789abcdef0123456789abcdef.zjc";
    const fs::path recent = cache_ / "fedcba9876543210fedcba9876543210.zjc";
    std::ofstream(old) << "old";
    std::ofstream(recent) << "recent";
    // The times are set after the files are written, since writing sets them to now. One form is
    // 40 days old and the other 20, so the age at which forms are cleared must lie between the
    // two.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
    fs::last_write_time(recent, fs::file_time_type::clock::now() - std::chrono::hours(24 * 20));
    std::string error;
    ASSERT_NE(engine::ParsedContentFile(Write("A.json", R"({"fresh": true})"), &error), nullptr) << error;
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
    // The recent form and the new one are left.
    EXPECT_EQ(Kept().size(), 2u);
}

TEST_F(ContentCache, AKeptFormIsFoundByItsSourceAndKindAndADamagedOneIsMissing) {
    // The form has a zero byte inside, so its length is given: 6 + 1 + 4 = 11. Without it the
    // string would end at "parsed" and the test would not show that such bytes survive.
    const std::string source = "mesh bytes", form = std::string("parsed\0form", 11);
    EXPECT_FALSE(engine::KeptForm(source, "meshform")) << "nothing kept yet";
    engine::KeepForm(source, "meshform", form);
    EXPECT_EQ(engine::KeptForm(source, "meshform"), form);
    // Both the source bytes and the kind pick the kept form; a change in either one finds nothing.
    EXPECT_FALSE(engine::KeptForm("other bytes", "meshform"));
    EXPECT_FALSE(engine::KeptForm(source, "clipform")) << "another kind of form is another file";

    ASSERT_EQ(Kept().size(), 1u);
    const fs::path kept = Kept().front();
    const auto size = fs::file_size(kept);
    // Three kinds of damage: far too short, the right length but zeros, and one byte short. Each
    // has to read as nothing kept, so that the caller builds the form again and does not get bad
    // bytes.
    for (const std::string& damage : {std::string("zuvo"), std::string(size, '\0'), std::string(size - 1, 'x')}) {
        std::ofstream(kept, std::ios::binary) << damage;
        EXPECT_FALSE(engine::KeptForm(source, "meshform")) << "damaged to " << damage.size() << " bytes";
    }
    // Keeping the form again must replace the damaged file, not leave it because the name is
    // already taken.
    engine::KeepForm(source, "meshform", form);
    EXPECT_EQ(engine::KeptForm(source, "meshform"), form) << "kept again whole";
}

TEST_F(ContentCache, AnEmptyFolderKeepsNothing) {
    // An empty path turns keeping off, but parsing still has to work. TearDown restores the folder
    // afterwards.
    engine::SetContentCacheFolder({});
    std::string error;
    EXPECT_NE(engine::ParsedContentFile(Write("A.json", R"([1, 2])"), &error), nullptr) << error;
    EXPECT_TRUE(Kept().empty());
    // Keeping a form is then quietly skipped, and asking for it gives nothing, the same answer as
    // for a form that was not kept.
    engine::KeepForm("bytes", "meshform", "form");
    EXPECT_FALSE(engine::KeptForm("bytes", "meshform"));
    EXPECT_TRUE(Kept().empty());
}

}  // namespace

namespace {

// Forms that depend on the reading code are keyed by the build; without an identity none is kept.
TEST(ProgramBuildIdentity, IsTheLinkersNoteInHex) {
    const std::string& id = engine::ProgramBuildIdentity();
    EXPECT_GE(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // Comparing addresses shows that both calls return the same string object, so a reference to
    // it can be held on to.
    EXPECT_EQ(&engine::ProgramBuildIdentity(), &id);
}

}  // namespace
