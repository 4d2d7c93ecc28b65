/*
 * Converts registered structs to JSON text and back, using sample records that cover numbers,
 * flags, text, an enum, a vector, lists, a nested record and an object reference. The
 * registrations name each field and so decide what is written and in which order. Reading
 * overwrites an existing record: absent keys keep their values, and one bad key rejects the whole
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/RecordJson.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct RecordJsonTestLevel {
    int stars = 0;
    std::string best = "none";
    bool operator==(const RecordJsonTestLevel&) const = default;
};

enum class RecordJsonTestMode { Easy, Hard };

// Fields deliberately declared out of alphabetical order.
struct RecordJsonTestSave {
    int zebraCount = 1;
    // The same decimal is used for this float and for the double below. Both must print as 0.1, so
    // each has to be shortened at its own precision.
    float volume = 0.1f;
    bool vibration = true;
    std::string name = "player";
    double precise = 0.1;
    RecordJsonTestMode mode = RecordJsonTestMode::Easy;
    Vec2 offset{0.5f, 0.25f};
    std::vector<int> unlocked;
    RecordJsonTestLevel level;
    std::vector<RecordJsonTestLevel> history;
    Ref<GameObject> target;
    // The object reference is left out of the comparison, so equality here says nothing about it;
    // tests that care about it must look at it separately.
    bool operator==(const RecordJsonTestSave& o) const {
        return zebraCount == o.zebraCount && volume == o.volume && vibration == o.vibration &&
               name == o.name && precise == o.precise && mode == o.mode && offset == o.offset &&
               unlocked == o.unlocked && level == o.level && history == o.history;
    }
};

// Has no registration below on purpose, so the converter meets a type it knows nothing about.
struct RecordJsonTestUnregistered {
    int x = 0;
};

}  // namespace

// The names are given in enumerator order. JSON carries the name and not the number, so renaming
// one changes what saved text can be read.
ZUVO_ENUM(RecordJsonTestMode, "Easy", "Hard");
ZUVO_RECORD(RecordJsonTestLevel) {
    t.Field("stars", &RecordJsonTestLevel::stars);
    t.Field("best", &RecordJsonTestLevel::best);
}
// The order of these calls is the order of keys in the output, which the exact text comparison
// below depends on.
ZUVO_RECORD(RecordJsonTestSave) {
    t.Field("zebraCount", &RecordJsonTestSave::zebraCount);
    t.Field("volume", &RecordJsonTestSave::volume);
    t.Field("vibration", &RecordJsonTestSave::vibration);
    t.Field("name", &RecordJsonTestSave::name);
    t.Field("precise", &RecordJsonTestSave::precise);
    t.Field("mode", &RecordJsonTestSave::mode);
    t.Field("offset", &RecordJsonTestSave::offset);
    t.Field("unlocked", &RecordJsonTestSave::unlocked);
    t.Field("level", &RecordJsonTestSave::level);
    t.Field("history", &RecordJsonTestSave::history);
    t.Field("target", &RecordJsonTestSave::target);
}

namespace {

TEST(RecordJsonTest, WritesFieldsInDeclarationOrderWithPlainValues) {
    RecordJsonTestSave save;
    save.name = "say \"hi\"\nbye";
    save.unlocked = {1, 2};
    save.history = {{3, "a"}};
    // Comparing the complete text pins key order, spacing and escapes together. The offset becomes
    // a bare pair of numbers, and the empty reference becomes null instead of being dropped.
    EXPECT_EQ(ToJson(save),
              R"({"zebraCount":1,"volume":0.1,"vibration":true,"name":"say \"hi\"\nbye","precise":0.1,)"
              R"("mode":"Easy","offset":[0.5,0.25],"unlocked":[1,2],"level":{"stars":0,"best":"none"},)"
              R"("history":[{"stars":3,"best":"a"}],"target":null})");
}

TEST(RecordJsonTest, RoundTripRestoresEveryField) {
    RecordJsonTestSave save;
    save.zebraCount = -7;
    save.volume = 0.3f;
    save.vibration = false;
    save.name = "caf\xc3\xa9 \"q\" \\ \n\t end";
    // One third has no finite decimal form, so the text needs enough digits to lead back to
    // exactly the same double.
    save.precise = 1.0 / 3.0;
    save.mode = RecordJsonTestMode::Hard;
    // A tiny negative and a value just under the float maximum of about 3.403e38 test exponents at
    // both ends.
    save.offset = {-1e-7f, 3.4e38f};
    save.unlocked = {5, 6, 7};
    save.level = {2, "x"};
    save.history = {{1, "p"}, {2, "q"}};

    // Starts from defaults, and every compared field was changed above, so a field the reader
    // skipped would show up as a difference.
    RecordJsonTestSave loaded;
    std::string error;
    ASSERT_TRUE(FromJsonOverwrite(ToJson(save), loaded, &error)) << error;
    EXPECT_EQ(loaded, save);
    // Pretty-printed text reads back the same.
    RecordJsonTestSave pretty;
    ASSERT_TRUE(FromJsonOverwrite(ToJson(save, 2), pretty, &error)) << error;
    EXPECT_EQ(pretty, save);
}

TEST(RecordJsonTest, OverwritesOnlyKeysPresentAndIgnoresUnknownOnes) {
    RecordJsonTestSave save;
    save.zebraCount = 9;
    save.name = "kept";
    save.unlocked = {4};
    std::string error;
    // The whole number 1 is accepted for a float, and unknown keys are skipped both at the top and
    // inside the nested level.
    ASSERT_TRUE(FromJsonOverwrite(R"({"volume": 1, "somethingElse": {"deep": [1]}, "level": {"stars": 3, "retired": 1}})",
                                  save, &error))
        << error;
    EXPECT_EQ(save.volume, 1.0f);
    EXPECT_EQ(save.level.stars, 3);
    // The nested record is merged too: giving only stars leaves its other field as it was.
    EXPECT_EQ(save.level.best, "none");
    EXPECT_EQ(save.zebraCount, 9);
    EXPECT_EQ(save.name, "kept");
    EXPECT_EQ(save.unlocked, std::vector<int>{4});

    EXPECT_TRUE(FromJsonOverwrite("{}", save));
    EXPECT_EQ(save.zebraCount, 9);
}

// The third field is a piece of the expected error, which ties each failure to its own cause
// instead of just any failure.
struct BadText {
    const char* label;
    const char* text;
    const char* errorMentions;
};

void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.label;
}

class RecordJsonBadTextTest : public ::testing::TestWithParam<BadText> {};

// The record starts with values that differ from the defaults, so both a partial write and a reset
// to defaults would break the final comparison.
TEST_P(RecordJsonBadTextTest, FailsWithAReasonAndLeavesTheRecordUntouched) {
    RecordJsonTestSave save;
    save.zebraCount = 5;
    save.name = "original";
    save.level.stars = 2;
    const RecordJsonTestSave before = save;

    std::string error;
    EXPECT_FALSE(FromJsonOverwrite(GetParam().text, save, &error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
    EXPECT_EQ(save, before);
}

// The first two cases do not parse, the next three parse but are not objects, and the rest hold a
// value of the wrong kind. In the nested case the error names the inner field stars, while a bad
// list element is reported under the list's name, unlocked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonBadTextTest,
    ::testing::Values(
        BadText{"Empty", "", "JSON"}, BadText{"Truncated", R"({"zebraCount": 1)", "JSON"},
        BadText{"Array", "[1]", "object"}, BadText{"Number", "3", "object"},
        BadText{"Null", "null", "object"},
        // Keys before the bad one must not be applied either.
        BadText{"WrongKindAfterGoodKeys", R"({"name": "changed", "zebraCount": "many"})", "zebraCount"},
        BadText{"FractionForInt", R"({"name": "changed", "zebraCount": 1.5})", "zebraCount"},
        BadText{"TextForFlag", R"({"vibration": "yes"})", "vibration"},
        BadText{"UnknownEnumName", R"({"mode": "Medium"})", "mode"},
        BadText{"NestedWrongKind", R"({"name": "changed", "level": {"stars": "x"}})", "stars"},
        BadText{"ListElementWrongKind", R"({"unlocked": [1, "two"]})", "unlocked"},
        BadText{"ObjectReference", R"({"name": "changed", "target": {"ref": "Player"}})", "target"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RecordJsonTest, NullReferenceReadsAsNothing) {
    RecordJsonTestSave save;
    // Null is the one reference value shown to be accepted, and the key after it is still applied.
    // This lets text written by the converter, which contains a null target, be read again.
    EXPECT_TRUE(FromJsonOverwrite(R"({"target": null, "zebraCount": 4})", save));
    EXPECT_EQ(save.zebraCount, 4);
}

TEST(RecordJsonTest, UnregisteredTypeIsRefused) {
    RecordJsonTestUnregistered value;
    // Writing has no error string to fill, so an unknown type comes out as null, while reading
    // below fails with a reason and leaves x at 0.
    EXPECT_EQ(ToJson(value), "null");
    std::string error;
    EXPECT_FALSE(FromJsonOverwrite(R"({"x": 1})", value, &error));
    EXPECT_NE(error.find("not registered"), std::string::npos);
    EXPECT_EQ(value.x, 0);
}

}  // namespace

}  // namespace engine
