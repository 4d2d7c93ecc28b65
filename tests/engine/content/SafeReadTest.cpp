// Reading outside files: only regular files within a size, JSON within a nesting depth, every
// parser failure as a message; text for JSON output always valid UTF-8.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/content/SafeRead.h"
#include "engine/content/Utf8.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

using engine::Json;

TEST(ReadRegularFile, RefusesWhatIsNotAnOrdinaryFileWithoutWaiting) {
    test::TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    // The link leads to a device that never ends. The refusal has to come from the type of the
    // target, since its content could be read forever.
    std::filesystem::create_symlink("/dev/zero", dir.Path("zero"));
    std::filesystem::create_directories(dir.Path("folder"));
    // With a cap of 1000 this file is refused, and the message gives both its exact size and the
    // cap.
    dir.Write("big", std::string(2000, 'x'));
    dir.Write("small", "{}");
    struct Case {
        const char* name;
        const char* expect;
    };
    for (const Case& c : {Case{"fifo", "not a regular file"}, Case{"zero", "not a regular file"},
                          Case{"folder", "is a folder"}, Case{"big", "too large (2000 bytes, at most 1000)"},
                          Case{"missing", "cannot open"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::ReadRegularFile(dir.Path(c.name), 1000, &error));
        // Each message must name the path as well as the reason, so that a user can tell which
        // file was refused.
        EXPECT_NE(error.find(dir.Path(c.name)), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    // A null error pointer is allowed when the caller does not want the message.
    EXPECT_EQ(engine::ReadRegularFile(dir.Path("small"), 1000, nullptr), "{}");
}

// The text is read to the file's real end, whatever size it gave when opened: files of the
// kernel's own say 0 and still hold text.
TEST(ReadRegularFile, ReadsToTheEndWhateverTheSizeSaid) {
    test::TempDir dir;
    dir.Write("cap", std::string(1000, 'x'));
    // The cap is inclusive: exactly 1000 bytes at a limit of 1000 are returned whole.
    EXPECT_EQ(engine::ReadRegularFile(dir.Path("cap"), 1000, nullptr), std::string(1000, 'x'));
    std::string error;
    const auto status = engine::ReadRegularFile("/proc/self/status", 1 << 20, &error);
    ASSERT_TRUE(status) << error;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
    EXPECT_NE(status->find("VmPeak"), std::string::npos);
    // A size of 0 passes any check made on opening, so the cap must also hold while reading. The
    // total is unknown at that point, which is why the message says "more than 16 bytes" and gives
    // no exact size as it does for the 2000-byte file.
    EXPECT_FALSE(engine::ReadRegularFile("/proc/self/status", 16, &error));
    EXPECT_NE(error.find("too large (more than 16 bytes)"), std::string::npos) << error;
}

TEST(ParseJsonSafely, ReportsWhatTheParserWouldThrowOrCrashOn) {
    struct Case {
        const char* name;
        std::string text;
        const char* expect;
    };
    const Case cases[] = {
        {"deep arrays", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 200 levels"},
        {"deep objects", std::string(300, '{').insert(1, "\"a\":"), "nested deeper than 200 levels"},
        {"number beyond double", R"({"t": 1e400})", "out of range"},
        {"syntax", "{\n  \"a\": [1,,2]\n}", "malformed JSON at line 2, column 11"},
        {"bad bytes", "{\"a\": \"\xff\"}", "malformed JSON at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::ParseJsonSafely<Json>(c.text, &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // A parser message can quote the input, so the \xff case checks that the bad byte does not
        // get into the error text.
        EXPECT_EQ(engine::ValidUtf8(error), error);
    }
    // Brackets inside texts are not nesting; the cap is inclusive.
    std::string error;
    // The text holds 500 brackets and then an escaped quote. A depth check that took that quote
    // for the end of the text would misread what follows.
    const std::string quoted = "[\"" + std::string(500, '[') + "\\\"\"]";
    EXPECT_TRUE(engine::ParseJsonSafely<Json>(quoted, &error)) << error;
    EXPECT_TRUE(engine::ParseJsonSafely<Json>(std::string(200, '[') + std::string(200, ']'), &error)) << error;
}

struct Utf8Case {
    const char* name;
    std::string in;
    std::string valid;      // ValidUtf8(in)
    std::string shortened;  // ShortenUtf8(in, 8)
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Text : public testing::TestWithParam<Utf8Case> {};

// Only ValidUtf8 repairs bytes. ShortenUtf8 returns a text that fits the limit unchanged, bad
// bytes included, as the StrayBytes case shows.
TEST_P(Utf8Text, ReplacesBadBytesAndCutsOnlyBetweenCharacters) {
    EXPECT_EQ(engine::ValidUtf8(GetParam().in), GetParam().valid);
    EXPECT_EQ(engine::ShortenUtf8(GetParam().in, 8), GetParam().shortened);
}

// This is U+FFFD, the Unicode replacement character, in UTF-8.
const std::string kBad = "\xEF\xBF\xBD";

// The limit of 8 counts bytes and includes the three dots, which leaves 5 for the text. In
// TwoByteAtTheCut "ab" and one character take 4 bytes and a second would make 6, so the result is
// 7 bytes long. In FourByteAtTheCut the character after "abcd" does not fit at all. Replacement
// goes byte by byte: the cut sequence of two bytes gives two marks and the surrogate of three
// gives three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Text,
    testing::Values(Utf8Case{"Ascii", "plain", "plain", "plain"},
                    Utf8Case{"TwoByteAtTheCut", "ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "ab\xC3\xA9..."},
                    Utf8Case{"FourByteAtTheCut", "abcd\xF0\x9F\x8E\xAE" "efg", "abcd\xF0\x9F\x8E\xAE" "efg", "abcd..."},
                    Utf8Case{"StrayBytes", "a\xFF" "b\x80", "a" + kBad + "b" + kBad, "a\xFF" "b\x80"},
                    Utf8Case{"CutSequence", "a\xE2\x98", "a" + kBad + kBad, "a\xE2\x98"},
                    Utf8Case{"Overlong", "\xC0\xAF", kBad + kBad, "\xC0\xAF"},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", kBad + kBad + kBad, "\xED\xA0\x80"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
