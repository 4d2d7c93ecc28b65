// The squad's two columns: hand-over by drag, growth, the merge rule, loss and the finish row.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

using test::BattleWorld;
using Names = std::vector<std::string>;

// Hand-over ------------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    float dragX;
    int left, right;  // soldier counts 0.2 s later
};
// GoogleTest finds PrintTo through argument-dependent lookup and prints the case by its name;
// without it a failing parameter would be dumped as raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class HandOverThreshold : public ::testing::TestWithParam<DragCase> {};

TEST_P(HandOverThreshold, OnlyADragPastTheThresholdPassesASoldier) {
    BattleWorld w({{1, 1}, {1, 1}});
    w.StartGame();
    // The drag lasts one frame and is then zeroed, so at most one hand-over can start in the 0.2 s
    // that follow. The limit is strict: 0.2 leaves both columns at 2, while 0.21 moves one soldier
    // and gives 1 and 3.
    w.Mover().diff = engine::Vec3(GetParam().dragX, 0, 0);
    w.Frames(1);
    w.Mover().diff = engine::Vec3(0, 0, 0);
    w.Seconds(0.2f);
    EXPECT_EQ(w.Left().SoldierCount(), GetParam().left);
    EXPECT_EQ(w.Right().SoldierCount(), GetParam().right);
}

// The generated test names may hold only letters, digits and underscores and must differ within
// the suite, so the case names are written as single words.
INSTANTIATE_TEST_SUITE_P(
    Drag, HandOverThreshold,
    ::testing::Values(DragCase{"ExactlyRight", 0.2f, 2, 2}, DragCase{"ExactlyLeft", -0.2f, 2, 2},
                      DragCase{"PastRight", 0.21f, 1, 3}, DragCase{"PastLeft", -0.21f, 3, 1}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(StackColumns, AHeldDragMovesTheSoldiersOneByOneFrontOfTheListFirstUntilTheColumnIsEmpty) {
    BattleWorld w({{1}, {1, 1, 1}});
    w.StartGame();
    w.Mover().diff = engine::Vec3(-1, 0, 0);
    // One hand-over every 0.15 s and a frame; each soldier lands 0.1 s after it leaves.
    w.Seconds(0.12f);
    // R0 left the right column on the first frames and has landed at the front of the left one by
    // 0.12 s, ahead of L0. R1 and R2 are still waiting, hence a count of 2.
    EXPECT_EQ(BattleWorld::Names(w.Left().MainStackList()), (Names{"R0", "L0"}));
    EXPECT_EQ(w.Right().SoldierCount(), 2);
    w.Seconds(0.17f);
    // At 0.29 s in total the second hand-over, started a little after 0.15 s, has landed too.
    // Later arrivals stand before earlier ones, so the list reads in reverse order of leaving.
    EXPECT_EQ(BattleWorld::Names(w.Left().MainStackList()), (Names{"R1", "R0", "L0"}));
    w.Seconds(0.5f);
    EXPECT_EQ(BattleWorld::Names(w.Left().MainStackList()), (Names{"R2", "R1", "R0", "L0"}));
    EXPECT_EQ(w.Right().SoldierCount(), 0);
    EXPECT_FALSE(w.Right().wait) << "an empty column starts no hand-over";
}

TEST(StackColumns, NoHandOverBeforeTheGameStarts) {
    BattleWorld w({{1}, {1}});
    // The same drag as in the held-drag test, but StartGame is not called, so half a second of
    // dragging must leave both columns untouched.
    w.Mover().diff = engine::Vec3(-1, 0, 0);
    w.Seconds(0.5f);
    EXPECT_EQ(w.Left().SoldierCount(), 1);
    EXPECT_EQ(w.Right().SoldierCount(), 1);
}

// Merge ----------------------------------------------------------------------------------------

struct MergeCase {
    const char* name;
    std::vector<int> left;  // before a soldier of hex 1 joins at the front
    std::vector<int> after;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeRule : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRule, ANinthSoldierIsMergedAwayATenthOfASecondAfterItLands) {
    BattleWorld w({GetParam().left, {1}});
    w.StartGame();
    // RemoveAtCube sends the lone right soldier across without a drag. It lands after 0.1 s and
    // the merge follows 0.1 s later, so the look at 0.15 s falls between the two and still counts
    // nine.
    w.Right().RemoveAtCube();
    w.Seconds(0.15f);
    EXPECT_EQ(w.Left().SoldierCount(), 9) << "not merged before 0.1 s";
    w.Seconds(0.1f);
    // A merge turns two equal soldiers into one of the next hex, bringing nine back to eight. With
    // {1, 2 x 8} the 1 has no partner, so two 2s become a 3: {1, 2 x 6, 3}. With eight 1s and a 2,
    // a pair of 1s becomes a second 2.
    EXPECT_EQ(BattleWorld::Hexes(w.Left()), GetParam().after);
    EXPECT_EQ(w.Left().merges, 1);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MergeRule,
    ::testing::Values(MergeCase{"NineOnes", {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 2}},
                      MergeCase{"OnesThenATwo", {1, 1, 1, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2, 2}},
                      MergeCase{"AOneBeforeTwos", {2, 2, 2, 2, 2, 2, 2, 2}, {1, 2, 2, 2, 2, 2, 2, 3}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(StackColumns, ASoldierLostWithinTheTenthMeansNoMerge) {
    BattleWorld w({{1, 1, 1, 1, 1, 1, 1, 1}, {1}});
    w.StartGame();
    w.Right().RemoveAtCube();
    w.Seconds(0.15f);
    ASSERT_EQ(w.Left().SoldierCount(), 9);
    // The ninth soldier landed at about 0.1 s and the merge is due at about 0.2 s. Losing one at
    // 0.15 s brings the column back to eight in time, so the due check must count again instead of
    // merging blindly.
    BattleWorld::Hex(w.Left(), 3).DoorCrash(false);
    w.Seconds(0.2f);
    EXPECT_EQ(BattleWorld::Hexes(w.Left()), (std::vector<int>(8, 1)));
    EXPECT_EQ(w.Left().merges, 0);
}

// Growth ---------------------------------------------------------------------------------------

TEST(StackColumns, ACollectibleGrowsAColumnOrUpgradesAFullOne) {
    BattleWorld w({{1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}});
    w.StartGame();
    BattleWorld::Hex(w.Left(), 0).CollectibleCrash();
    EXPECT_EQ(BattleWorld::Hexes(w.Left()), (std::vector<int>{1, 1, 1}));
    // Eight soldiers is a full column, so the count stays at eight and one 2 becomes a 3 at the
    // back. Both collectibles take effect within the call; no frame runs before the lists are
    // read.
    BattleWorld::Hex(w.Right(), 0).CollectibleCrash();
    EXPECT_EQ(BattleWorld::Hexes(w.Right()), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 3}));
}

TEST(StackColumns, ANewSoldierFromAheadOnlyJoinsAColumnWithRoomToSpare) {
    BattleWorld w({{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}});
    w.StartGame();
    w.Left().GetNewSoldier(nullptr);  // holds capacity - 1 already
    // Six soldiers leave room, so this one joins and has landed well before the 0.2 s are over.
    // The left column refuses at seven, one short of the eight it can hold, and both therefore end
    // at 7.
    w.Right().GetNewSoldier(nullptr);
    w.Seconds(0.2f);
    EXPECT_EQ(w.Left().SoldierCount(), 7);
    EXPECT_EQ(w.Right().SoldierCount(), 7);
}

// Loss -----------------------------------------------------------------------------------------

int FailureReports(engine::World& world) {
    int n = 0;
    // The defaults decide what counts: an event without a name is no match, and one without a
    // completed flag is taken as completed and so not counted as a failure.
    for (const auto& e : world.services().publisher().Events())
        if (e.value("event", "") == "levelFinished" && !e.value("completed", true)) ++n;
    return n;
}

TEST(StackColumns, BothColumnsEmptiedWithinAFifthOfASecondFailTheLevelOnce) {
    BattleWorld w({{1}, {1}, true});
    w.StartGame();
    int fails = 0;
    w.Helper().GameFail.Add(w.Helper(), [&] { ++fails; });
    // The columns are emptied 0.1 s apart, so two delayed checks are under way. By 0.25 s the
    // failure has been raised once, and the further 0.3 s give the second check time to prove it
    // adds nothing.
    BattleWorld::Hex(w.Left(), 0).DoorCrash(false);
    w.Seconds(0.1f);
    BattleWorld::Hex(w.Right(), 0).DoorCrash(false);
    w.Seconds(0.15f);
    EXPECT_EQ(fails, 1) << "the first check finds the other column still holding a soldier";
    w.Seconds(0.3f);
    EXPECT_EQ(fails, 1);
    // The signal and the publisher are counted separately, because a single GameFail would not by
    // itself show that a single report went out.
    EXPECT_EQ(FailureReports(w.world), 1) << w.world.services().publisher().Events().dump();
    ASSERT_NE(w.Manager(), nullptr);
    EXPECT_EQ(w.Manager()->endCause, "columns empty");
    EXPECT_EQ(w.world.runRecord().outcome, "failed");
}

TEST(StackColumns, ASoldierStillInFlightCountsForNeitherColumn) {
    BattleWorld w({{1}, {}, true});
    w.StartGame();
    BattleWorld::Hex(w.Left(), 0).DoorCrash(false);
    // The check comes 0.2 s after the loss. A soldier called at 0.15 s lands at 0.25 s, so at 0.22
    // s the right column is still empty and the level has failed.
    w.Seconds(0.15f);
    w.Right().GetNewSoldier(nullptr);  // lands 0.1 s later, after the check
    w.Seconds(0.07f);
    EXPECT_EQ(w.Right().SoldierCount(), 0);
    EXPECT_EQ(w.world.runRecord().outcome, "failed");
    w.Seconds(0.1f);
    EXPECT_EQ(w.Right().SoldierCount(), 1) << "it lands all the same";
}

// Finish ---------------------------------------------------------------------------------------

struct RowCase {
    const char* name;
    int left, right;
    Names row;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class FinishRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(FinishRow, TheFullerColumnLeadsAndNearlyEqualOnesLeaveSomeOut) {
    BattleWorld w({std::vector<int>(static_cast<size_t>(GetParam().left), 1),
                   std::vector<int>(static_cast<size_t>(GetParam().right), 1)});
    w.StartGame();
    // The finish is triggered directly and the row is built 0.5 s later, which the looks at 0.45 s
    // and 0.55 s enclose.
    w.Mover().CrashFinishLine();
    w.Seconds(0.45f);
    EXPECT_TRUE(w.Right().totalHexList.empty()) << "the row is built half a second after the line";
    w.Seconds(0.1f);
    // The fuller column sends a lead group, then the two alternate. For 2 and 4 the lead is R0,
    // R1, followed by L0, R2, L1, R3. For 4 and 4 the left leads with three, then R0, L3, R1, and
    // R2 and R3 stay out. At 1 and 1 the left one stands alone.
    EXPECT_EQ(BattleWorld::Names(w.Right().totalHexList), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FinishRow,
    ::testing::Values(RowCase{"TwoAndFour", 2, 4, {"R0", "R1", "L0", "R2", "L1", "R3"}},
                      RowCase{"ThreeAndOne", 3, 1, {"L0", "L1", "R0", "L2"}},
                      RowCase{"OneAndOne", 1, 1, {"L0"}},
                      RowCase{"FourAndFour", 4, 4, {"L0", "L1", "L2", "R0", "L3", "R1"}},
                      RowCase{"ThreeAndFour", 3, 4, {"R0", "R1", "R2", "L0", "R3", "L1"}},
                      RowCase{"NoneAndThree", 0, 3, {"R0", "R1", "R2"}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(StackColumns, TheRowLinesUpAtTheSpotAndTheCaptionComesWithoutAWaveUntilShooting) {
    BattleWorld w({{1}, {1, 1}});
    w.StartGame();
    w.Mover().CrashFinishLine();
    // Status and ExecuteGame change inside the call, before a frame has run, so steering code sees
    // the end at once even though the row comes later.
    EXPECT_EQ(w.Helper().Status(), game::GameStatus::Win);
    EXPECT_FALSE(w.Helper().ExecuteGame());
    w.Seconds(1.6f);
    const auto& row = w.Right().totalHexList;
    // Fatal on purpose: the loop expects three soldiers at z 50, 51.5 and 53, and a shorter row
    // would otherwise pass with fewer checks.
    ASSERT_EQ(row.size(), 3u);
    for (size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i]->transform().Position().z, 50 + 1.5 * static_cast<double>(i), 1e-3) << i;
    engine::GameObject* caption = w.world.Find("Caption");
    EXPECT_FALSE(caption->ActiveSelf());
    w.Seconds(0.25f);
    EXPECT_TRUE(caption->ActiveSelf());
    EXPECT_EQ(w.Right().RunningRoutineCount(), 0) << "no shoot wave while the status is still Win";
}

}  // namespace
