// The quick JSON reader must give exactly what the general parser gives (values, number kinds,
// member order) or step aside; it must never accept text the general parser refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/content/FastJson.h"
#include "engine/content/SafeRead.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/SameJson.h"

namespace {

using engine::Json;

using test::SameJson;

// Puts the same text through the quick reader and the general parser and compares the outcomes,
// first over a table of named texts, then over 20000 randomly damaged copies of a content file.
// General turns the parser's exceptions into an empty optional, so both readers answer in the same
// shape. An empty quick answer is no failure in itself: the table says for each text whether to
// expect one, and the damage loop goes on to its next copy.
std::optional<Json> General(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

struct FastCase {
    const char* name;
    std::string text;
    bool quick;  // whether the quick reader takes it (else the general parser decides)
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FastCase& c, std::ostream* os) {
    *os << c.name;
}

class FastJsonText : public testing::TestWithParam<FastCase> {};

TEST_P(FastJsonText, MatchesTheGeneralParserOrStepsAside) {
    const FastCase& c = GetParam();
    const auto quick = engine::TryParseJsonFast(c.text, engine::kMaxJsonDepth);
    const auto general = General(c.text);
    // Checked both ways: a text the quick reader starts to take fails here just as one it stops
    // taking does.
    EXPECT_EQ(quick.has_value(), c.quick);
    if (quick) {
        // This has to stop the test, since the next line dereferences the general result.
        ASSERT_TRUE(general) << "accepted what the general parser refuses";
        EXPECT_TRUE(SameJson(*quick, *general)) << quick->dump() << " vs " << general->dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FastJsonText,
    testing::Values(
        FastCase{"nested_in_order", R"( {"z": [1, {"b": null, "a": true}], "a": false, "m": {}} )", true},
        FastCase{"unsigned_and_signed", "[0, -0, 1, -1, 18446744073709551615, -9223372036854775808]", true},
        FastCase{"integers_too_large_become_doubles", "[18446744073709551616, -9223372036854775809]", true},
        FastCase{"doubles", "[0.1, -2.5e-3, 1.5E+3, 2.2250738585072014e-308, 5e-324, 1e308]", true},
        FastCase{"simple_escapes_and_utf8", "[\"a\\\"b\\\\c\\/\\n\\t\\r\\b\\f\", \"\xe2\x97\x86 \xf0\x9f\x99\x82\"]", true},
        FastCase{"brackets_in_texts", R"(["[{", "}]"])", true},
        FastCase{"indentation_runs", "{\n" + std::string(7, ' ') + "\"a\":" + std::string(8, ' ') + "[1,\r\n" +
                                         std::string(9, ' ') + "2,\t" + std::string(17, ' ') + "3]\n}" +
                                         std::string(12, ' '),
                 true},
        FastCase{"spaces_to_the_end", "[" + std::string(13, ' '), false},
        FastCase{"only_spaces", std::string(16, ' '), false},
        FastCase{"unicode_escape", R"("\u00e9")", false},
        FastCase{"repeated_key", R"({"a": 1, "a": 2})", false},
        FastCase{"byte_order_mark", "\xef\xbb\xbf{}", false},
        FastCase{"overflow", "1e400", false},
        FastCase{"underflow", "1e-400", false},
        FastCase{"leading_zero", "01", false},
        FastCase{"bare_point", "[1.]", false},
        FastCase{"trailing_comma", "[1,]", false},
        FastCase{"trailing_text", "{} x", false},
        FastCase{"empty", "", false},
        FastCase{"control_in_text", "\"a\x01\"", false},
        FastCase{"surrogate_bytes", "\"\xed\xa0\x80\"", false},
        FastCase{"overlong_bytes", "\"\xc0\xaf\"", false},
        FastCase{"cut_sequence", "\"\xe2\x97\"", false},
        FastCase{"too_deep", std::string(201, '[') + std::string(201, ']'), false}),
    [](const testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

// Damaged copies of a real content file: whatever the quick reader takes, the general parser
// takes the same way.
TEST(FastJson, DamagedContentNeverDiffers) {
    // The added second element guarantees an exponent, an escape, a two-byte letter and a literal
    // for the edits to hit, whatever the project file holds.
    const std::string text = "[" + *engine::ReadRegularFile(ZUVO_TEST_CONTENT "/project.json", 1 << 20, nullptr) +
                             ", {\"n\": [-0.5e+2, 12, \"\\t\xc3\xa9\"], \"t\": true}]";
    const std::string alphabet = "\"\\{}[],:0123456789eE.+- tfnul\n\x80\xc3\xa9\xed\xf4/";
    // A fixed seed makes every run try the same damage, so a failure can be repeated.
    std::mt19937 random(17);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string damaged = text;
        for (int edit = 0; edit < 2 && !damaged.empty(); ++edit) {
            const std::size_t at = random() % damaged.size();
            const char c = alphabet[random() % alphabet.size()];
            // An edit overwrites or inserts but never removes, so a copy grows by two bytes at
            // most.
            if (random() % 2) damaged[at] = c;
            else damaged.insert(damaged.begin() + static_cast<long>(at), c);
        }
        const auto quick = engine::TryParseJsonFast(damaged, engine::kMaxJsonDepth);
        if (!quick) continue;
        ++accepted;
        const auto general = General(damaged);
        ASSERT_TRUE(general && SameJson(*quick, *general)) << damaged;
    }
    // Keeps the loop from passing emptily: if nearly every copy were turned down, hardly anything
    // would have been compared.
    EXPECT_GT(accepted, 100);
}

}  // namespace
