/*
 * Checks that InputScript turns script JSON into timed events, refuses a bad script as a whole,
 * and writes back what it read. A table of broken texts runs through Parse, and each must give no
 * script and a message that starts with the expected reason. One script with events of every kind
 * is then read field by field and sent through ToJson and FromJson. The remaining tests cover the
 * duration, loading from files and the seed. Errors come back through a string passed by
 * reference, while the returned optional tells success from failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputScript.h"

using namespace engine;

namespace {

// The struct keeps bare pointers, so each text must outlive the test run. String literals do, and
// so does a string at namespace scope.
struct BadScript {
    const char* name;
    const char* json;
    const char* error;  // the message must start with this
};

// Failure messages show the case name instead of the bytes of the struct.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.name;
}

class InputScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, RefusesWholeScriptWithIndexedReason) {
    const BadScript& c = GetParam();
    std::string error;
    auto script = InputScript::Parse(c.json, error);
    // One bad event costs the whole script; the events before it are not handed out.
    EXPECT_FALSE(script.has_value());
    // Only the start of the message is compared, so the expected text can stop before details such
    // as the earlier time in "is before".
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
}

// This lives at namespace scope because the table stores its c_str(), which must stay valid while
// the cases run. With 100000 levels, a reader that recursed for each bracket could use up the
// stack before it reported anything.
const std::string kDeepEvents = "{\"events\": " + std::string(100000, '[') + std::string(100000, ']') + "}";

// Stringizing the arguments puts them into the JSON as written, so FD(0, 1.5) yields "id": 1.5 and
// FD(0, -1) a negative id. The result is a literal that joins with its neighbours at compile time.
#define FD(t, id) "{\"t\": " #t ", \"finger\": \"down\", \"id\": " #id ", \"x\": 1, \"y\": 2}"

// Event numbers in the messages count from 0. TimeGoesBack has the times 1, 2 and 1.5: the last is
// later than the first event but earlier than the one before it, so each time is held against its
// predecessor. UpTwice leaves out "id" and is still told about finger 0, which is therefore the
// default. UnknownMemberOfAppEvent uses "x", which finger events accept, so the allowed members
// depend on the kind. Finger and mouse state is followed from event to event, which is how an "up"
// without its "down" is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    testing::Values(
        BadScript{"NotJson", R"({"events": [)", "not valid JSON"},
        BadScript{"TimeBeyondDouble", R"({"events": [{"t": 1e400, "key": "J"}]})",
                  "not valid JSON: a number is out of range"},
        BadScript{"DeepNesting", kDeepEvents.c_str(), "not valid JSON: nested deeper than"},
        BadScript{"SeedNotWhole", R"({"seed": -1, "events": []})", "\"seed\" must be a whole number"},
        BadScript{"UnknownMemberOfAppEvent", R"({"events": [{"t": 0, "app": "quit", "x": 1}]})",
                  "event 0: unknown member \"x\" for an app event"},
        BadScript{"NoEvents", R"({"evts": []})", "an input script is an object"},
        BadScript{"EventsNotArray", R"({"events": {}})", "an input script is an object"},
        BadScript{"EventNotObject", R"({"events": [7]})", "event 0: not an object"},
        BadScript{"NoTime", R"({"events": [{"key": "J"}]})", "event 0: no time"},
        BadScript{"TimeNotNumber", R"({"events": [{"t": "1", "key": "J"}]})",
                  "event 0: \"t\" must be a number"},
        BadScript{"NegativeTime", R"({"events": [{"t": -0.1, "key": "J"}]})",
                  "event 0: \"t\" must be 0 or more"},
        BadScript{"TimeGoesBack",
                  R"({"events": [{"t": 1, "key": "J"}, {"t": 2, "key": "J"}, {"t": 1.5, "key": "J"}]})",
                  "event 2: \"t\" 1.5 is before"},
        BadScript{"NoKind", R"({"events": [{"t": 0}]})", "event 0: no event kind"},
        BadScript{"TwoKinds", R"({"events": [{"t": 0, "key": "J", "click": "A"}]})",
                  "event 0: more than one kind"},
        BadScript{"UnknownMember", R"({"events": [{"t": 0, "key": "J", "hold": 1, "x": 3}]})",
                  "event 0: unknown member \"x\""},
        BadScript{"UnknownFingerAction", R"({"events": [{"t": 0, "finger": "tap", "x": 1, "y": 1}]})",
                  "event 0: unknown finger action"},
        BadScript{"MoveWithoutDown", R"({"events": [{"t": 0, "finger": "move", "id": 0, "x": 1, "y": 1}]})",
                  "event 0: finger 0 is not down"},
        BadScript{"UpOfOtherFinger",
                  "{\"events\": [" FD(0, 0) ", {\"t\": 1, \"finger\": \"up\", \"id\": 1}]}",
                  "event 1: finger 1 is not down"},
        BadScript{
            "UpTwice",
            "{\"events\": [" FD(0, 0) ", {\"t\": 1, \"finger\": \"up\"}, {\"t\": 2, \"finger\": \"up\"}]}",
            "event 2: finger 0 is not down"},
        BadScript{"DownTwice", "{\"events\": [" FD(0, 2) ", " FD(1, 2) "]}",
                  "event 1: finger 2 is already down"},
        BadScript{"NegativeId", "{\"events\": [" FD(0, -1) "]}", "event 0: \"id\" must be a whole number"},
        BadScript{"FractionalId", "{\"events\": [" FD(0, 1.5) "]}", "event 0: \"id\" must be a whole number"},
        BadScript{"DownWithoutPosition", R"({"events": [{"t": 0, "finger": "down"}]})",
                  "event 0: a finger down or move needs"},
        BadScript{"OnlyX", R"({"events": [{"t": 0, "finger": "down", "x": 3}]})",
                  "event 0: a finger down or move needs both"},
        BadScript{"XNotNumber", R"({"events": [{"t": 0, "finger": "down", "x": "3", "y": 3}]})",
                  "event 0: \"x\" must be a number"},
        BadScript{"UnknownKey", R"({"events": [{"t": 0, "key": "Escpae"}]})",
                  "event 0: unknown key \"Escpae\""},
        BadScript{"NegativeHold", R"({"events": [{"t": 0, "key": "J", "hold": -1}]})",
                  "event 0: \"hold\" must be 0 or more"},
        BadScript{"AxisShape", R"({"events": [{"t": 0, "axis": [1]}]})",
                  "event 0: \"axis\" must be [horizontal, vertical]"},
        BadScript{"AxisRange", R"({"events": [{"t": 0, "axis": [0, 1.5]}]})",
                  "event 0: \"axis\" values must be within"},
        BadScript{"ClickEmpty", R"({"events": [{"t": 0, "click": ""}]})",
                  "event 0: \"click\" needs an object path"},
        BadScript{"ClickNotText", R"({"events": [{"t": 0, "click": 3}]})",
                  "event 0: \"click\" must be a text"},
        BadScript{"UnknownApp", R"({"events": [{"t": 0, "app": "sleep"}]})",
                  "event 0: unknown app event \"sleep\""},
        BadScript{"MouseUpWithoutDown", R"({"events": [{"t": 0, "mouse": "up"}]})",
                  "event 0: the mouse button is not down"},
        BadScript{"MouseMoveWithoutPosition", R"({"events": [{"t": 0, "mouse": "move"}]})",
                  "event 0: a mouse move needs"}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

#undef FD

// Two events share the time 2.0, which is allowed because times may repeat but not go back. The
// "comment" member is accepted on a key event, although other unknown members are refused. One
// mouse event has a position and the other has none.
constexpr const char* kFullScript = R"({"events": [
    {"t": 0.5, "finger": "down", "id": 0, "x": 540, "y": 1400},
    {"t": 0.6, "finger": "move", "id": 0, "x": 600, "y": 1400},
    {"t": 0.9, "finger": "up", "id": 0, "x": 600, "y": 1400},
    {"t": 2.0, "key": "J"},
    {"t": 2.0, "key": "Space", "hold": 1.5, "comment": "charge"},
    {"t": 2.5, "axis": [0.5, 0.0]},
    {"t": 2.6, "mouse": "down"},
    {"t": 2.7, "mouse": "up", "x": 5, "y": 6},
    {"t": 3.0, "click": "path/of/a/button"},
    {"t": 4.0, "app": "pause"},
    {"t": 4.1, "app": "resume"},
    {"t": 9.0, "app": "quit"}
]})";

TEST(InputScript, ReadsEveryKindOfEvent) {
    std::string error;
    auto script = InputScript::Parse(kFullScript, error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->Events();
    // The count is asserted first because the lines below index up to e[11].
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[0].kind, ScriptEventKind::Finger);
    EXPECT_EQ(e[0].pointer, ScriptPointerAction::Down);
    EXPECT_EQ(e[0].position, Vec2(540, 1400));
    EXPECT_EQ(e[1].pointer, ScriptPointerAction::Move);
    EXPECT_EQ(e[3].text, "J");
    // A key without "hold" reads as 0, which means a plain press.
    EXPECT_EQ(e[3].hold, 0);
    EXPECT_EQ(e[4].hold, 1.5);
    EXPECT_EQ(e[5].axis, Vec2(0.5f, 0));
    // A missing position is kept as a flag, so it cannot be mistaken for a real position of (0,
    // 0).
    EXPECT_FALSE(e[6].hasPosition);
    EXPECT_TRUE(e[7].hasPosition);
    EXPECT_EQ(e[8].text, "path/of/a/button");
    EXPECT_EQ(e[9].app, ScriptAppAction::Pause);
    EXPECT_EQ(e[11].app, ScriptAppAction::Quit);
    // The last event sets the length here, since the held key ends earlier, at 2.0 + 1.5 = 3.5.
    EXPECT_DOUBLE_EQ(script->Duration(), 9.0);
}

TEST(InputScript, WritesWhatItReads) {
    std::string error;
    auto script = InputScript::Parse(kFullScript, error);
    ASSERT_TRUE(script) << error;
    auto again = InputScript::FromJson(script->ToJson(), error);
    ASSERT_TRUE(again) << error;
    // The two written forms are compared, not the source text, so spacing and number style in the
    // script do not matter.
    EXPECT_EQ(again->ToJson(), script->ToJson());
}

TEST(InputScript, DurationCoversKeyHolds) {
    std::string error;
    auto script =
        InputScript::Parse(R"({"events": [{"t": 1, "key": "Q", "hold": 4}, {"t": 2, "key": "W"}]})", error);
    ASSERT_TRUE(script) << error;
    // Q goes down at 1 and is held for 4 seconds, so the script lasts until 5 although its last
    // event starts at 2.
    EXPECT_DOUBLE_EQ(script->Duration(), 5.0);
}

TEST(InputScript, LoadsFromFileAndNamesTheFileInErrors) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto good = dir / "zuvo-inputscript-good.json";
    const auto bad = dir / "zuvo-inputscript-bad.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(good) << R"({"events": [{"t": 0, "key": "P"}]})";
    // Key names are case-sensitive: "P" in the good file is a key, while "p" is not.
    std::ofstream(bad) << R"({"events": [{"t": 0, "key": "p"}]})";
    std::string error;
    auto script = InputScript::Load(good.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Events().size(), 1u);

    EXPECT_FALSE(InputScript::Load(bad.string(), error));
    // Load puts the file name in front of the same message that Parse gives, so both the file and
    // the event can be found.
    EXPECT_NE(error.find("zuvo-inputscript-bad.json: event 0: unknown key"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Load((dir / "zuvo-no-such-script.json").string(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

TEST(InputScript, ARecordingKeepsTheSeedOfItsRun) {
    std::string error;
    auto script = InputScript::Parse(R"({"events": [{"t": 0, "key": "J"}]})", error);
    ASSERT_TRUE(script) << error;
    // A script that names no seed leaves it unset, which differs from a seed of 0.
    EXPECT_FALSE(script->seed);
    // This is the largest unsigned 64-bit value. A double holds whole numbers exactly only up to
    // 2^53, so the seed survives the trip through JSON only if it stays an integer.
    script->seed = 18446744073709551615ull;
    auto again = InputScript::FromJson(script->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->seed, 18446744073709551615ull);
    EXPECT_EQ(again->Events().size(), 1u);
}

}  // namespace
