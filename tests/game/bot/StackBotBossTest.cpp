// What the stack bot does about blocks, cylinders and walls on the way to the boss.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/bot/StackBot.h"

namespace {

using game::bot::BotMode;
using game::bot::StackBot;
using game::bot::StackFeed;
using game::bot::StackLane;
using game::bot::StackThing;
using Kind = game::bot::StackThingKind;

// These short names keep the table rows below on one line, where the second value of each thing is
// its lane.
constexpr StackLane L = StackLane::Left;
constexpr StackLane R = StackLane::Right;

// One row of the table: each thing is its distance ahead, its lane and its kind, left and right
// are the head counts of the two columns, and feed is the answer expected for that mode.
struct BossFeedCase {
    const char* name;
    std::vector<StackThing> things;
    int left, right;
    BotMode mode;
    StackFeed feed;
};

// GoogleTest finds this overload by argument type and prints the row's name on failure instead of
// the raw bytes of the struct.
void PrintTo(const BossFeedCase& c, std::ostream* os) {
    *os << c.name;
}

class StackBotTargets : public ::testing::TestWithParam<BossFeedCase> {};

TEST_P(StackBotTargets, ShootsTargetsAvoidsWallsOrLetsBlocksThrough) {
    const BossFeedCase& c = GetParam();
    EXPECT_EQ(StackBot::ChooseFeed(c.things, c.left, c.right, c.mode), c.feed);
}

// The two range rows bracket how far a target counts: at 35 the right lane is fed, at 45 nothing
// is. In the wall rows the nearer thing decides, so a wall at 6 sends the column left although a
// target waits at 20 on the right. The last argument makes each row's name part of its test's
// name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, StackBotTargets,
    ::testing::Values(
        BossFeedCase{"WinCrowdsABlocksLaneFromFarAway", {{35, R, Kind::Target}}, 4, 0, BotMode::Win, StackFeed::Right},
        BossFeedCase{"WinSeesNoTargetPastBulletRange", {{45, R, Kind::Target}}, 4, 0, BotMode::Win, StackFeed::None},
        BossFeedCase{"WinLeavesAWallsLaneFirst",
                     {{6, R, Kind::Wall}, {20, R, Kind::Target}},
                     0,
                     4,
                     BotMode::Win,
                     StackFeed::Left},
        BossFeedCase{"WinSplitsNothingForTargetsInBothLanes",
                     {{10, R, Kind::Target}, {10, L, Kind::Target}},
                     2,
                     2,
                     BotMode::Win,
                     StackFeed::None},
        BossFeedCase{"LoseEmptiesTheNextBlocksLane", {{30, L, Kind::Target}}, 3, 1, BotMode::Lose, StackFeed::Right},
        BossFeedCase{"LoseStopsWhenTheLaneIsEmpty", {{30, L, Kind::Target}}, 0, 4, BotMode::Lose, StackFeed::None},
        BossFeedCase{"LoseStillKeepsOutOfANearerWall",
                     {{8, R, Kind::Wall}, {30, L, Kind::Target}},
                     1,
                     3,
                     BotMode::Lose,
                     StackFeed::Left}),
    [](const ::testing::TestParamInfo<BossFeedCase>& info) { return std::string(info.param.name); });

}  // namespace
