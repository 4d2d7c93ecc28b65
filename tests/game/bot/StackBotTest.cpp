// What the stack-battle bot does with the columns, given what lies ahead in the two lanes.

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

// The one-letter lane names keep each row of the tables below short enough to read as data.
constexpr StackLane L = StackLane::Left;
constexpr StackLane R = StackLane::Right;

// The rows fill this aggregate by position, so a member inserted in the middle shifts the values
// of every row after it. The last two members have defaults, which lets a row stop after the
// expected feed.
struct FeedCase {
    const char* name;
    // Each thing gives its distance ahead, its lane and its kind, and in the duel rows a fourth
    // number, which is weighed against kingPower. A negative distance lies behind. The list need
    // not be sorted: one row gives 9, 4 and 15 in that order.
    std::vector<StackThing> things;
    // Soldiers standing in each column before the choice. Zero matters to both modes: an empty
    // column has nobody left to send away, and in Win mode it gets one soldier when a pickup lies
    // in its lane.
    int left, right;
    BotMode mode;
    // The column that should receive soldiers, or None to leave both as they are.
    StackFeed feed;
    const char* cause = "";  // lose: the failure aimed at
    // Both duel rows use 12. A block of 5 is let through by feeding the other lane, while a block
    // of 12 is shot by feeding its own, so a block equal to the king's power already counts as
    // fatal.
    int kingPower = 0;
};

// Shown by name in test listings.
void PrintTo(const FeedCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture holds nothing because ChooseFeed is called on the class itself, so a row's result
// depends on its own values alone.
class StackBotChoice : public ::testing::TestWithParam<FeedCase> {};

// Both tables below run through this one body, so a new situation needs only a new row.
TEST_P(StackBotChoice, FeedsTheColumnTheNextRowCallsFor) {
    const FeedCase& c = GetParam();
    // For the first row, a minus door on the left and a plus door on the right both stand at 5
    // with 3 soldiers a side, and the answer must be Right: away from the loss and toward the
    // gain.
    EXPECT_EQ(StackBot::ChooseFeed(c.things, c.left, c.right, c.mode, c.cause, c.kingPower), c.feed);
}

// The lambda turns each row's name into part of the test name, so names must be unique within a
// table and use only letters, digits and underscores. The lose rows show that kind can outrank
// distance: with a plus door at 4 and minus doors at 9 and 15, the one at 9 decides.
INSTANTIATE_TEST_SUITE_P(
    Rows, StackBotChoice,
    ::testing::Values(
        FeedCase{"WinLeavesAMinusDoor",
                 {{5, L, Kind::MinusDoor}, {5, R, Kind::PlusDoor}},
                 3,
                 3,
                 BotMode::Win,
                 StackFeed::Right},
        FeedCase{"WinStopsOnceTheMinusSideIsEmpty",
                 {{5, L, Kind::MinusDoor}},
                 0,
                 6,
                 BotMode::Win,
                 StackFeed::None},
        FeedCase{"WinCrowdsAPlusDoor", {{8, R, Kind::PlusDoor}}, 2, 1, BotMode::Win, StackFeed::Right},
        FeedCase{"WinIgnoresPlusDoorsOnBothSides",
                 {{8, R, Kind::PlusDoor}, {8, L, Kind::PlusDoor}},
                 2,
                 1,
                 BotMode::Win,
                 StackFeed::None},
        FeedCase{
            "WinSendsOneToAPickupOnAnEmptySide", {{6, L, Kind::Pickup}}, 0, 4, BotMode::Win, StackFeed::Left},
        FeedCase{"WinLeavesAPickupToASideThatHasSoldiers",
                 {{6, L, Kind::Pickup}},
                 1,
                 4,
                 BotMode::Win,
                 StackFeed::None},
        FeedCase{"WinDecidesOnTheNearestRowOnly",
                 {{4, R, Kind::Pickup}, {12, R, Kind::MinusDoor}},
                 2,
                 2,
                 BotMode::Win,
                 StackFeed::None},
        FeedCase{"WinLooksNeitherBehindNorTooFar",
                 {{-1, L, Kind::MinusDoor}, {40, L, Kind::MinusDoor}},
                 3,
                 3,
                 BotMode::Win,
                 StackFeed::None},
        FeedCase{"LoseSendsEveryoneIntoTheNearestMinusDoor",
                 {{9, R, Kind::MinusDoor}, {4, R, Kind::PlusDoor}, {15, L, Kind::MinusDoor}},
                 3,
                 1,
                 BotMode::Lose,
                 StackFeed::Right},
        FeedCase{"LoseStopsWhenTheOtherSideIsEmpty",
                 {{9, L, Kind::MinusDoor}},
                 5,
                 0,
                 BotMode::Lose,
                 StackFeed::None},
        FeedCase{"IdleTouchesNothing", {{5, L, Kind::MinusDoor}}, 3, 3, BotMode::Idle, StackFeed::None}),
    [](const ::testing::TestParamInfo<FeedCase>& info) { return std::string(info.param.name); });

// Blocks, cylinders and walls on the way to the boss.
INSTANTIATE_TEST_SUITE_P(
    BossRows, StackBotChoice,
    ::testing::Values(
        FeedCase{
            "WinCrowdsABlocksLaneFromFarAway", {{35, R, Kind::Target}}, 4, 0, BotMode::Win, StackFeed::Right},
        FeedCase{
            "WinSeesNoTargetPastBulletRange", {{45, R, Kind::Target}}, 4, 0, BotMode::Win, StackFeed::None},
        FeedCase{"WinLeavesAWallsLaneFirst",
                 {{6, R, Kind::Wall}, {20, R, Kind::Target}},
                 0,
                 4,
                 BotMode::Win,
                 StackFeed::Left},
        FeedCase{"WinSplitsNothingForTargetsInBothLanes",
                 {{10, R, Kind::Target}, {10, L, Kind::Target}},
                 2,
                 2,
                 BotMode::Win,
                 StackFeed::None},
        FeedCase{
            "LoseEmptiesTheNextBlocksLane", {{30, L, Kind::Target}}, 3, 1, BotMode::Lose, StackFeed::Right},
        FeedCase{
            "LoseStopsWhenTheLaneIsEmpty", {{30, L, Kind::Target}}, 0, 4, BotMode::Lose, StackFeed::None},
        FeedCase{"LoseStillKeepsOutOfANearerWall",
                 {{8, R, Kind::Wall}, {30, L, Kind::Target}},
                 1,
                 3,
                 BotMode::Lose,
                 StackFeed::Left},
        // Aimed at a cause: emptied columns go into walls whatever the blocks do; a duel lost
        // lets through the blocks the king survives and shoots down the one that would fell him.
        FeedCase{"EmptyColumnsWalkIntoAWall",
                 {{8, R, Kind::Wall}, {30, L, Kind::Target}},
                 3,
                 1,
                 BotMode::Lose,
                 StackFeed::Right,
                 "columns empty"},
        FeedCase{"DuelLostLetsThroughABlockTheKingSurvives",
                 {{30, L, Kind::Target, 5}},
                 3,
                 1,
                 BotMode::Lose,
                 StackFeed::Right,
                 "duel lost",
                 12},
        FeedCase{"DuelLostShootsABlockThatWouldFellTheKing",
                 {{30, L, Kind::Target, 12}},
                 3,
                 1,
                 BotMode::Lose,
                 StackFeed::Left,
                 "duel lost",
                 12}),
    [](const ::testing::TestParamInfo<FeedCase>& info) { return std::string(info.param.name); });

}  // namespace
