// The soldiers' guns, the tap-to-shoot control and the finish tower.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PointerEvent.h"
#include "game/stackbattle/FinishCubeInfo.h"
#include "game/stackbattle/PoolManager.h"
#include "game/stackbattle/TapToShoot.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

using game::GameStatus;
using test::BattleWorld;

// Bullet pool ------------------------------------------------------------------------------------

struct PaceCase {
    const char* name;
    // True raises the hex number and false lowers it, so {true, true} takes a soldier from 1 to 3.
    std::vector<bool> doors;  // passed in order before firing starts
    float shortest;           // every pause lies in [shortest, shortest + 0.3] (plus a frame)
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class FirePace : public ::testing::TestWithParam<PaceCase> {};

// Records the time of each shot over 1800 frames and checks the shortest and longest pause. The
// doors are passed before StartGame, so no pause is drawn at an earlier pace.
TEST_P(FirePace, PausesBetweenShotsFollowTheHexNumber) {
    BattleWorld w({{1}, {1}});
    game::HexInfo& hex = BattleWorld::Hex(w.Left(), 0);
    for (bool plus : GetParam().doors) hex.DoorCrash(plus);
    auto& pool = *hex.GetComponent<game::PoolManager>();
    w.StartGame();
    std::vector<float> shots;
    int fired = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        w.Frames(1);
        // A shot is noticed at the end of the frame it falls in, so a measured pause can be off by
        // about a frame. The upper bound below allows two.
        if (pool.bulletsFired != fired) {
            fired = pool.bulletsFired;
            shots.push_back(w.world.time().GameTime());
        }
        // Every bullet hits something at once, so the pool never runs dry.
        for (const auto& bullet : pool.bulletList) bullet->SetActive(false);
    }
    // The checks on the spread need many draws: with only a few shots, the pauses might miss both
    // ends of the range by chance.
    ASSERT_GT(shots.size(), 40u);
    float lo = 1e9f, hi = 0;
    for (size_t i = 1; i < shots.size(); ++i) {
        lo = std::min(lo, shots[i] - shots[i - 1]);
        hi = std::max(hi, shots[i] - shots[i - 1]);
    }
    EXPECT_GE(lo, GetParam().shortest - 1e-3f);
    EXPECT_LE(hi, GetParam().shortest + 0.3f + 2 * test::kFrame);
    EXPECT_LT(lo, GetParam().shortest + 0.05f) << "the draws reach the short end";
    EXPECT_GT(hi, GetParam().shortest + 0.25f) << "and the long end";
}

// The last case goes from 1 to 2 and back to 1, yet expects 0.25 and not 0.3: lowering the number
// does not slow the gun again.
INSTANTIATE_TEST_SUITE_P(
    Hex, FirePace,
    ::testing::Values(PaceCase{"One", {}, 0.3f}, PaceCase{"Two", {true}, 0.25f},
                      PaceCase{"Three", {true, true}, 0.15f},
                      PaceCase{"LoweredBackToOneKeepsThePaceOfTwo", {true, false}, 0.25f}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(BulletPool, NoShotsBeforeTheStartOrAfterTheFinishLine) {
    BattleWorld w({{1}, {1}});
    auto& pool = *BattleWorld::Hex(w.Left(), 0).GetComponent<game::PoolManager>();
    w.Seconds(2);
    EXPECT_EQ(pool.bulletsFired, 0);
    w.StartGame();
    w.Seconds(1);
    w.Mover().CrashFinishLine();  // status Win
    // The longest pause for a soldier of 1 is 0.3 + 0.3 = 0.6 seconds, so 0.7 lets a pending shot
    // go off before the count is taken.
    w.Seconds(0.7f);              // a wait already running still fires once
    const int fired = pool.bulletsFired;
    w.Seconds(2);
    EXPECT_EQ(pool.bulletsFired, fired);
}

// The first shot is at 0 seconds, the bullet is put away at 1 and fired again at 1.5. At 3.2 the
// first timer has run out and the bullet must still fly; at 4.6 the second one, due at 4.5, has
// ended it.
TEST(BulletPool, ABulletPutAwayEarlyAndFiredAgainIsNotSwitchedOffByItsEarlierTimer) {
    BattleWorld w({{1}, {1}});
    auto& pool = *BattleWorld::Hex(w.Left(), 0).GetComponent<game::PoolManager>();
    pool.RequestBullet();  // status Idle: only these shots are fired
    engine::GameObject* bullet = pool.bulletList.front().Get();
    ASSERT_TRUE(bullet->ActiveSelf());
    const float startZ = bullet->transform().Position().z;
    w.Seconds(1);
    EXPECT_NEAR(bullet->transform().Position().z - startZ, 8, 0.2f) << "8 units a second along the course";
    bullet->SetActive(false);  // it hit something
    w.Seconds(0.5f);
    pool.RequestBullet();
    ASSERT_TRUE(bullet->ActiveSelf()) << "the first idle bullet is fired again";
    w.Seconds(1.7f);  // past the first shot's 3 s
    EXPECT_TRUE(bullet->ActiveSelf());
    w.Seconds(1.4f);  // past the second shot's 3 s
    EXPECT_FALSE(bullet->ActiveSelf());
}

TEST(BulletPool, WithEveryBulletInFlightNoShotIsFired) {
    BattleWorld w({{1}, {1}});
    auto& pool = *BattleWorld::Hex(w.Left(), 0).GetComponent<game::PoolManager>();
    // No time passes between the requests, so no bullet comes back. The check holds only while the
    // pool has at most nine bullets; the requests beyond its size must be dropped without being
    // counted.
    for (int i = 0; i < 9; ++i) pool.RequestBullet();
    EXPECT_EQ(pool.bulletsFired, pool.bulletCountInPool);
}

TEST(BulletPool, ASoldierFiringFromInsideTheSquadsBodyLeavesTheSquadWhereItIs) {
    BattleWorld w({{1}, {1}});
    engine::GameObject& squad = w.Mover().gameObject();
    auto& box = squad.AddComponent<engine::BoxCollider>();  // solid, as in the levels
    box.size = engine::Vec3(1.2f, 1.5f, 1.2f);
    // With this centre the box spans 0.6 to each side in x and z, and 0 to 1.5 in height above the
    // squad's origin.
    box.center = engine::Vec3(0, 0.75f, 0);
    // Crossing between the columns, as when a soldier is handed over: its gun is inside the box.
    game::HexInfo& soldier = BattleWorld::Hex(w.Left(), 0);
    soldier.transform().SetPosition(engine::Vec3(-0.65f, 0.8f, -0.5f));
    w.Frames(1);
    const engine::Vec3 before = squad.transform().Position();
    auto& pool = *soldier.GetComponent<game::PoolManager>();
    for (int shot = 0; shot < 3; ++shot) {
        pool.RequestBullet();  // status Idle: only these shots are fired
        w.Seconds(0.3f);
    }
    const engine::Vec3 after = squad.transform().Position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
}

// Tap to shoot -----------------------------------------------------------------------------------

struct ShootWorld : BattleWorld {
    // Brings the game to the point where tapping counts: started, then over the finish line, which
    // leaves the status at Win. Tests call Press and Release on the area directly.
    ShootWorld() : BattleWorld({{1}, {1, 1}, true}) {
        area = &world.CreateObject("ShootArea").AddComponent<game::TapToShoot>();
        Frames(1);
        StartGame();
        Mover().CrashFinishLine();
    }
    void Press() { area->PointerDown(engine::PointerEvent{}); }
    void Release() { area->PointerUp(engine::PointerEvent{}); }
    game::TapToShoot* area = nullptr;
};

TEST(TapToShoot, HoldingShootsAndTheSoldiersStopAThirdOfASecondAfterRelease) {
    ShootWorld w;
    w.Press();
    EXPECT_EQ(w.Helper().Status(), GameStatus::Shoot);
    w.Seconds(2);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Shoot);
    w.Release();
    w.Seconds(0.28f);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Shoot);
    w.Seconds(0.04f);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Idle);
}

// The first release would end the shooting at 0.3 seconds, but the new press comes at 0.2. Reading
// the status at 0.7 shows that the pending stop was dropped.
TEST(TapToShoot, APressSoonAfterAReleaseKeepsShooting) {
    ShootWorld w;
    w.Press();
    w.Release();
    w.Seconds(0.2f);
    w.Press();
    w.Seconds(0.5f);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Shoot)
        << "the earlier release does not cut the new press short";
}

// Finish is set while the release is still waiting to switch to Idle. Neither that delayed change
// nor a later press may overwrite it.
TEST(TapToShoot, OnceTheTowerHasFallenPressesChangeNothing) {
    ShootWorld w;
    w.Press();
    w.Release();
    w.Helper().SetStatus(GameStatus::Finish);  // the tower fell within the release's 0.3 s
    w.Seconds(0.5f);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Finish);
    w.Press();
    EXPECT_EQ(w.Helper().Status(), GameStatus::Finish);
}

// Finish tower -----------------------------------------------------------------------------------

struct TowerWorld : ShootWorld {
    static constexpr int kCubes = 5;
    // The cubes are created before the tower component is added, so its children are in place when
    // it starts. Cube k is child k, which the Cube helper relies on.
    TowerWorld() {
        engine::GameObject& root = world.CreateObject("Tower");
        for (int k = 0; k < kCubes; ++k) world.CreateObject("Cube" + std::to_string(k), &root);
        tower = &root.AddComponent<game::FinishCubeInfo>();
        engine::GameObject& b = world.CreateObject("Bullet");
        b.SetTag("Bullet");
        bullet = &b.AddComponent<engine::SphereCollider>();
        engine::GameObject& s = world.CreateObject("Soldier");
        s.SetTag("Hex");
        soldier = &s.AddComponent<engine::SphereCollider>();
        Frames(1);
    }
    // One bullet serves for all the hits. It is switched on again before each, because a counted
    // hit switches it off.
    void Hits(int n) {
        for (int i = 0; i < n; ++i) {
            bullet->gameObject().SetActive(true);
            tower->TriggerEnter(*bullet);
        }
    }
    engine::GameObject& Cube(int k) { return tower->transform().GetChild(k)->gameObject(); }
    game::FinishCubeInfo* tower = nullptr;
    engine::SphereCollider* bullet = nullptr;
    engine::SphereCollider* soldier = nullptr;
};

// In status Win three hits leave the power at 20. After the press a collider tagged Hex still
// changes nothing, and one bullet takes it to 19.
TEST(FinishTower, HitsCountOnlyWhileShootingAndOnlyFromBullets) {
    TowerWorld w;  // status Win
    w.Hits(3);
    EXPECT_EQ(w.tower->finishPower, 20);
    EXPECT_TRUE(w.bullet->gameObject().ActiveSelf()) << "a bullet passes through while nobody shoots";
    w.Press();
    w.tower->TriggerEnter(*w.soldier);
    EXPECT_EQ(w.tower->finishPower, 20);
    w.Hits(1);
    EXPECT_EQ(w.tower->finishPower, 19);
    EXPECT_FALSE(w.bullet->gameObject().ActiveSelf());
}

// The twentieth hit hides cube 0 at once, and the others follow half a second apart, so cube 2 is
// gone at 1.05 seconds and cube 3 is not. The sixth drop has no cube left to hide. The status is
// still Shoot at 2.95 and Finish at 3.1, and the run counts as completed by 3.3.
TEST(FinishTower, SinksAfterTwentyHitsNeverBeforeAndTheStageIsWonAfterItsLastDrop) {
    TowerWorld w;
    w.Press();
    const float top = w.tower->transform().Position().y;
    w.Hits(19);
    w.Seconds(1);
    EXPECT_TRUE(w.Cube(0).ActiveSelf());
    EXPECT_FLOAT_EQ(w.tower->transform().Position().y, top);
    w.Hits(1);
    EXPECT_EQ(w.tower->finishPower, game::FinishCubeInfo::kFalling);
    EXPECT_FALSE(w.Cube(0).ActiveSelf());
    EXPECT_TRUE(w.Cube(1).ActiveSelf());
    w.Seconds(1.05f);
    EXPECT_FALSE(w.Cube(2).ActiveSelf());
    EXPECT_TRUE(w.Cube(3).ActiveSelf());
    // Six drops for five cubes, half a second apart; then the stage ends 0.2 s later.
    w.Seconds(1.9f);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Shoot);
    w.Seconds(0.15f);
    EXPECT_EQ(w.Helper().Status(), GameStatus::Finish);
    EXPECT_NEAR(w.tower->transform().Position().y, top - 6 * game::FinishCubeInfo::kDropDepth, 1e-3);
    EXPECT_EQ(w.world.runRecord().outcome, "none");
    w.Seconds(0.2f);
    EXPECT_EQ(w.world.runRecord().outcome, "completed");
    EXPECT_EQ(w.Manager()->endCause, "finished");
}

}  // namespace
