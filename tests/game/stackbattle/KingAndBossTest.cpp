// The king's power, his collapse and finish move, and the fight with the boss.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text3D.h"
#include "tests/game/stackbattle/BossTestWorld.h"

namespace {

using test::BossOptions;
using test::BossWorld;

// True when no body under root is free to move, which includes a tree without bodies. Tests
// therefore pair it with a check for false at the moment of release.
bool AllKinematic(engine::GameObject& root) {
    for (auto* body : root.GetComponentsInChildren<engine::Rigidbody>(true))
        if (!body->isKinematic) return false;
    return true;
}

// Power ------------------------------------------------------------------------------------------

TEST(King, EachColumnLendsHimOnePointAtStart) {
    // The columns add one point each, so 10 becomes 12. Later tests subtract these two points when
    // they set a starting power.
    BossWorld w({.kingPower = 10});
    EXPECT_EQ(w.King().KingPower(), 12);
    EXPECT_EQ(w.Find("Squad/King/Power").GetComponent<engine::Text3D>()->text, "12");
}

// hits mixes two kinds of loss in one list, told apart by sign, so a case can fix the order in
// which they happen.
struct PowerCase {
    const char* name;
    int start;             // after the columns' two points
    std::vector<int> hits;  // UpdateKingPower; a negative entry -n is n soldier losses
    int power;
    bool down;
};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.name;
}

class KingPower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(KingPower, LossesFloorAtZeroAndOnlyObstaclesThatGetThroughFellHim) {
    const PowerCase& c = GetParam();
    // A case that starts at 12 passes 10 here and lets the columns supply the rest.
    BossWorld w({.kingPower = c.start - 2});
    w.StartGame();
    // Entries apply in order: from 5, {-1, 3} loses one soldier to reach 4, then a block of 3
    // leaves 1.
    for (int hit : c.hits) {
        if (hit >= 0)
            w.King().UpdateKingPower(hit);
        else
            for (int k = 0; k < -hit; ++k) w.King().UpdateKingPowerNewSoldier(false);
    }
    EXPECT_EQ(w.King().KingPower(), c.power);
    EXPECT_EQ(w.Find("Squad/King/Power").GetComponent<engine::Text3D>()->text, std::to_string(c.power));
    // An empty cause means the level is still running, so reaching 0 and losing are checked
    // separately.
    EXPECT_EQ(w.Manager().endCause, c.down ? "king down" : "");
    EXPECT_EQ(w.Helper().IsGameFinish(), c.down);
}

// The two kinds of loss differ at zero: a block of 12 against 12 ends the level, while three
// soldier losses from 2 stop at 0 and let it go on.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, KingPower,
    ::testing::Values(PowerCase{"BlockSmallerThanPower", 12, {5}, 7, false},
                      PowerCase{"BlockLargerThanPowerShowsZero", 12, {20}, 0, true},
                      PowerCase{"BlockExactlyThePower", 12, {12}, 0, true},
                      PowerCase{"SoldierLossesStopAtZeroWithoutFailing", 2, {-3}, 0, false},
                      PowerCase{"SoldierLossThenBlock", 5, {-1, 3}, 1, false}),
    [](const ::testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.name); });

TEST(King, CollapsesAsARagdollThatFreezesWhereItLies) {
    // He starts with 3 + 2 = 5, so the blow of 9 is more than he can take.
    BossWorld w({.kingPower = 3});
    w.StartGame();
    engine::GameObject& ragdoll = w.Find("Squad/King/Ragdoll");
    // Guards the later check: the bodies must be held first for their release to mean anything.
    ASSERT_TRUE(AllKinematic(ragdoll));
    w.King().UpdateKingPower(9);
    EXPECT_FALSE(AllKinematic(ragdoll)) << "falls at once";
    EXPECT_EQ(w.Camera().Target(), &w.King().gameObject());
    w.Seconds(2.1f);
    EXPECT_TRUE(AllKinematic(ragdoll));
    // A second blow at 0 fails nothing more.
    w.King().UpdateKingPower(1);
    EXPECT_EQ(w.Manager().endCause, "king down");
}

TEST(King, TheFinishBlockSendsHimToHisSpotWhereHeGrowsWithHisPower) {
    // 98 plus the columns' two points gives the 100 that the final scale is computed from.
    BossWorld w({.kingPower = 98});
    w.StartGame();
    w.Find("BossArea/FinishLine").GetComponent<game::FinishLineCollider>()->FinishLineTrigger();
    EXPECT_FALSE(w.Find("BossArea/FinishLine").GetComponent<engine::BoxCollider>()->enabled());
    // By now he has reached local z = 3, the place of KingFinishSpot. Growth is measured later,
    // after another 1.5 s.
    w.Seconds(0.55f);
    EXPECT_NEAR(w.King().transform().LocalPosition().z, 3, 1e-3);
    w.Seconds(1.5f);
    EXPECT_NEAR(w.King().transform().LocalScale().x, 4.0f, 1e-3) << "2.5 + 0.015 x 100";
}

// Boss ---------------------------------------------------------------------------------------------

struct SizeCase {
    float power, scale;
};

TEST(Boss, SizeFollowsPower) {
    for (const SizeCase c : {SizeCase{0, 1.7f}, SizeCase{75, 4.7f}, SizeCase{100, 5.7f}}) {
        BossWorld w({.enemyPower = c.power});
        EXPECT_NEAR(w.Enemy().transform().LocalScale().x, c.scale, 1e-4) << c.power;
    }
}

struct FightCase {
    const char* name;
    int kingPower;  // at the meeting
    float enemyPower;
    bool kingWins;
};

void PrintTo(const FightCase& c, std::ostream* os) {
    *os << c.name;
}

class Fight : public ::testing::TestWithParam<FightCase> {};

TEST_P(Fight, OneComparisonDecidesWithBothPunchesInSlowMotion) {
    const FightCase& c = GetParam();
    // kingPower in a case is his strength when they meet, so the two points he gains from the
    // columns are taken off first.
    BossWorld w({.kingPower = c.kingPower - 2, .enemyPower = c.enemyPower});
    w.StartGame();
    engine::GameObject& boss = w.Find("BossArea/Boss");
    // Hands him the boss's collider directly, so the meeting does not depend on the squad
    // travelling there.
    w.King().TriggerEnter(*boss.GetComponent<engine::Collider>());
    EXPECT_FALSE(boss.GetComponent<engine::CapsuleCollider>()->enabled()) << "they meet once";

    w.Seconds(0.8f);
    EXPECT_FLOAT_EQ(w.world.time().TimeScale(), 0.7f);
    w.Seconds(0.35f);  // 0.3 s of game time at 0.7
    EXPECT_FLOAT_EQ(w.world.time().TimeScale(), 1.0f);
    // The camera watches the loser: the boss's torso if the king wins, otherwise the king's
    // ragdoll.
    engine::GameObject& watched = c.kingWins ? w.Find("BossArea/Boss/Torso") : w.Find("Squad/King/Ragdoll");
    EXPECT_EQ(w.Camera().Target(), &watched);

    // The puncher's animation lands the hit.
    if (c.kingWins)
        w.King().Punch();
    else
        w.Enemy().PunchPlayer();
    // For the boss the whole object is checked, which covers both legs and torso. For the king it
    // is the ragdoll alone.
    engine::GameObject& thrown = c.kingWins ? boss : w.Find("Squad/King/Ragdoll");
    EXPECT_FALSE(AllKinematic(thrown));
    // The result must be in within 3.5 s of the hit. The bodies get three more seconds to freeze.
    w.Seconds(3.5f);
    EXPECT_EQ(w.Manager().endCause, c.kingWins ? "finished" : "duel lost");
    w.Seconds(3);
    EXPECT_TRUE(AllKinematic(thrown)) << "settles where it lies";
}

// A tie goes to the king, and half a point is enough to turn it, so the powers are compared
// without rounding.
INSTANTIATE_TEST_SUITE_P(
    Powers, Fight,
    ::testing::Values(FightCase{"EqualPowersGoToTheKing", 75, 75, true},
                      FightCase{"HalfAPointMoreGoesToTheBoss", 75, 75.5f, false},
                      FightCase{"StrongerKing", 40, 12, true}),
    [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

TEST(Boss, TheKingsPunchShakesTheCameraAndReturnsItToRest) {
    BossWorld w({.kingPower = 20, .enemyPower = 5});
    w.StartGame();
    engine::Transform& camera = w.Camera().transform();
    // An arbitrary resting place away from the origin, so a shake that reset the camera to zero
    // would be noticed.
    camera.SetLocalPosition(engine::Vec3(0, 17, -8));
    w.Camera().target = nullptr;  // hold still so only the shake moves it
    w.King().Punch();
    w.Seconds(0.03f);
    EXPECT_NE(camera.LocalPosition(), engine::Vec3(0, 17, -8));
    // The comparison after this is exact, so the shake has to put the old position back and not
    // merely come close to it.
    w.Seconds(0.2f);
    EXPECT_EQ(camera.LocalPosition(), engine::Vec3(0, 17, -8));
    EXPECT_TRUE(w.Find("PunchFx").ActiveSelf());
}

}  // namespace
