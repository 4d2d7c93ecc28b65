// Numbered blocks, cylinders with their domino rows, old cylinders and walls, and the bullets
// that fly into them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text3D.h"
#include "game/player/Collectible.h"
#include "game/stackbattle/CylinderObstacleCollider.h"
#include "game/stackbattle/CylinderOld.h"
#include "game/stackbattle/DominoInfo.h"
#include "game/stackbattle/NewObstacleCollider.h"
#include "game/stackbattle/ObstacleCollider.h"
#include "game/stackbattle/PoolManager.h"
#include "tests/game/stackbattle/BossTestWorld.h"

namespace {

using Json = nlohmann::json;
using test::BossOptions;
using test::BossWorld;

// Builds a block as scene JSON at z 20. The keys in extra are copied into the obstacle component,
// so a test can set fields such as isBoos; a key named index would replace number.
Json Block(float x, int number, Json extra = Json::object()) {
    Json block = {{"name", "Block"},
                  {"transform", {{"position", {x, 0, 20}}, {"scale", {2.6, 1.6, 1}}}},
                  {"components",
                   {{{"type", "BoxCollider"}, {"isTrigger", true}},
                    {{"type", "MeshRenderer"}, {"inlineMaterials", {{{"color", {1, 1, 1, 1}}}}}},
                    {{"type", "ObstacleCollider"}, {"index", number}}}},
                  {"children", {{{"name", "Label"}, {"components", {{{"type", "Text3D"}}}}}}}};
    // The obstacle component has to stay third in the list above, because it is addressed here by
    // position.
    for (auto& [key, value] : extra.items()) block["components"][2][key] = value;
    return block;
}

// Delivers hits by calling TriggerEnter directly, so nothing has to fly and no time passes. The
// call goes to each component of the target's object, and a bullet is asked for on each round
// because a counted hit can switch one off.
void Shoot(BossWorld& w, engine::Collider& target, int times) {
    for (int k = 0; k < times; ++k) {
        engine::Collider& bullet = w.Bullet();
        for (auto* c : target.gameObject().GetComponents<engine::Component>()) c->TriggerEnter(bullet);
    }
}

// Numbered block ---------------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    float x;
    int number;
    int leftGain, rightGain;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockReward : public ::testing::TestWithParam<RewardCase> {};

// Each column starts with one soldier, and the block takes as many shots as its number. For the
// case of 15 at x -2 the left column must end with 1 + 2 = 3 soldiers and the right one with 1.
TEST_P(BlockReward, AShotDownBlockRewardsTheColumnOnItsSide) {
    const RewardCase& c = GetParam();
    BossWorld w({.left = {1}, .right = {1}});
    w.StartGame();
    engine::GameObject& block = w.Add(Block(c.x, c.number));
    Shoot(w, BossWorld::ColliderOf(block), c.number);
    EXPECT_FALSE(block.ActiveSelf());
    w.Seconds(0.5f);
    EXPECT_EQ(w.Left().SoldierCount(), 1 + c.leftGain);
    EXPECT_EQ(w.Right().SoldierCount(), 1 + c.rightGain);
}

// The numbers 6 and 10 both pay one soldier while 15 pays two. A block standing exactly at x 0
// pays the left column.
INSTANTIATE_TEST_SUITE_P(
    Sides, BlockReward,
    ::testing::Values(RewardCase{"SixGivesOneToTheRight", 2, 6, 0, 1},
                      RewardCase{"FifteenGivesTwoToTheLeft", -2, 15, 2, 0},
                      RewardCase{"TenGivesOne", 2, 10, 0, 1},
                      RewardCase{"ExactlyAtZeroCountsAsLeft", 0, 6, 1, 0}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The first hit is absorbed: the label drops to 1 and the bullet goes off. The second brings the
// block down and its bullet stays active, which lets it go on to a target behind.
TEST(Block, BulletsThatHitAreSwitchedOffButTheOneThatFellsItIsNot) {
    BossWorld w;
    w.StartGame();
    engine::GameObject& block = w.Add(Block(2, 2));
    auto& obstacle = *block.GetComponent<game::ObstacleCollider>();
    engine::Collider& first = w.Bullet();
    obstacle.TriggerEnter(first);
    EXPECT_FALSE(first.gameObject().ActiveSelf());
    EXPECT_EQ(block.transform().GetChild(0)->gameObject().GetComponent<engine::Text3D>()->text, "1");
    engine::Collider& last = w.Bullet();
    obstacle.TriggerEnter(last);
    EXPECT_TRUE(last.gameObject().ActiveSelf());
    EXPECT_FALSE(block.ActiveSelf());
}

struct HalfCase {
    // redAt is the number at which the block must already glow. Half of 6 is 3; half of 7 is 3.5,
    // so an odd block turns red at 4, just before its true half.
    int start, redAt;
};

TEST(Block, TurnsRedHalfWayDown) {
    for (const HalfCase c : {HalfCase{6, 3}, HalfCase{7, 4}}) {
        BossWorld w;
        w.StartGame();
        engine::GameObject& block = w.Add(Block(2, c.start));
        auto& obstacle = *block.GetComponent<game::ObstacleCollider>();
        auto material = block.GetComponent<engine::MeshRenderer>()->material();
        ASSERT_TRUE(material);
        while (obstacle.index > c.redAt + 1) obstacle.TriggerEnter(w.Bullet());
        // The loop stops one hit short of the change. From 7 it leaves the number at 5, where the
        // glow must still be off, and the next hit makes it 4.
        EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION")) << c.start;
        obstacle.TriggerEnter(w.Bullet());
        EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION")) << c.start;
    }
}

// One shot lowers the block to 5, then both hands touch it with no time between. The king holds 10
// here, two more than the kingPower option, so paying once leaves 5, whereas paying for both hands
// would leave 0.
TEST(Block, AHandSwallowsItOnceAndTheKingPaysWhatIsLeft) {
    BossWorld w({.kingPower = 8});
    w.StartGame();
    engine::GameObject& block = w.Add(Block(2, 6));
    auto& obstacle = *block.GetComponent<game::ObstacleCollider>();
    obstacle.TriggerEnter(w.Bullet());
    obstacle.TriggerEnter(BossWorld::ColliderOf(w.Find("Squad/RightHand")));
    obstacle.TriggerEnter(BossWorld::ColliderOf(w.Find("Squad/LeftHand")));
    EXPECT_EQ(obstacle.index, 5) << "a hand changes nothing on the block";
    // The king's payment and the block's disappearance are read after a short wait, since they
    // need not happen inside the trigger call.
    w.Seconds(0.35f);
    EXPECT_EQ(w.King().KingPower(), 10 - 5);
    EXPECT_FALSE(block.ActiveSelf());
    EXPECT_TRUE(w.Find("Angry").ActiveSelf());
    w.Seconds(1.1f);
    EXPECT_FALSE(w.Find("Angry").ActiveSelf());
}

// An option of 4 gives the king 6, and the untouched block of 5 takes him down to 1, where Angry
// must stay off.
TEST(Block, AKingLeftAtOneIsNotAngry) {
    BossWorld w({.kingPower = 4});
    w.StartGame();
    engine::GameObject& block = w.Add(Block(-2, 5));
    block.GetComponent<game::ObstacleCollider>()->TriggerEnter(BossWorld::ColliderOf(w.Find("Squad/LeftHand")));
    w.Seconds(0.4f);
    EXPECT_EQ(w.King().KingPower(), 1);
    EXPECT_FALSE(w.Find("Angry").ActiveSelf());
}

// With the option at 3 the king holds 5, and the touch costs him 1 instead of the block's 6. It is
// read with no time passing, so this payment must happen inside the trigger call.
TEST(Block, ARivalSoldierCostsTheKingAPoint) {
    BossWorld w({.kingPower = 3});
    w.StartGame();
    engine::GameObject& block = w.Add(Block(2, 6));
    engine::GameObject& rival =
        w.Add({{"name", "Rival"}, {"tag", "Soldier"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}});
    block.GetComponent<game::ObstacleCollider>()->TriggerEnter(BossWorld::ColliderOf(rival));
    EXPECT_EQ(w.King().KingPower(), 4);
}

// Thirty hits take 3 off the scale: 9.1 becomes 6.1 at number 61 and 3.1 at number 31. The slide
// depends on the size measured before the shrink: 9.1 is not below the scaleMovingValue of 7, but
// 6.1 is, so the second step sets it off.
TEST(Block, ABossBlockShrinksEveryThirtyAndSlidesOnce) {
    BossWorld w;
    w.StartGame();
    Json boss = Block(-2, 91, {{"isBoos", true}, {"scaleMovingValue", 7}});
    boss["transform"]["scale"] = {9.1, 9.1, 9.1};
    boss["transform"]["position"] = {-2, 0, 200};  // out of the running squad's reach
    engine::GameObject& block = w.Add(boss);
    auto& obstacle = *block.GetComponent<game::ObstacleCollider>();
    while (obstacle.index > 61) obstacle.TriggerEnter(w.Bullet());
    // Shrinking takes time and has to finish before more hits come, or the next measurement could
    // be made on a half-shrunk block.
    w.Seconds(0.6f);
    EXPECT_NEAR(block.transform().LocalScale().x, 6.1f, 1e-3);
    EXPECT_FALSE(obstacle.isBoosAcitve) << "9.1 was not below 7 when it was measured";
    while (obstacle.index > 31) obstacle.TriggerEnter(w.Bullet());
    w.Seconds(0.6f);
    EXPECT_NEAR(block.transform().LocalScale().x, 3.1f, 1e-3);
    EXPECT_TRUE(obstacle.isBoosAcitve);
    w.Seconds(2.1f);
    EXPECT_NEAR(block.transform().LocalPosition().x, 2, 1e-3) << "slid across to the other lane";
}

// The line's box shows when the finish changes hands: it must still be on 0.9 seconds after the
// block falls and be off at 1.1.
TEST(Block, TheFinishBlockHandsTheFinishToTheKingASecondAfterItFalls) {
    BossWorld w({.kingPower = 0});
    w.StartGame();
    engine::GameObject& block = w.Add(Block(2, 1, {{"isFinishObstacle", true}}));
    block.GetComponent<game::ObstacleCollider>()->TriggerEnter(w.Bullet());
    auto* line = w.Find("BossArea/FinishLine").GetComponent<engine::BoxCollider>();
    w.Seconds(0.9f);
    EXPECT_TRUE(line->enabled());
    w.Seconds(0.2f);
    EXPECT_FALSE(line->enabled());
    w.Seconds(2);
    // The expected width is 2.53. The factor 2 matches the two points the king holds when the
    // kingPower option is 0.
    EXPECT_NEAR(w.King().transform().LocalScale().x, 2.5f + 0.015f * 2, 1e-3);
}

// Cylinders and dominoes -----------------------------------------------------------------------------

Json CylinderRow(float x, int number, int dominoes, bool last = false) {
    Json body = {{"name", "Body"},
                 {"components", {{{"type", "MeshRenderer"}, {"inlineMaterials", {{{"color", {1, 1, 1, 1}}}}}}}}};
    Json cylinder = {{"name", "Cylinder"},
                     {"components",
                      {{{"type", "BoxCollider"}, {"isTrigger", true}},
                       {{"type", "CylinderObstacleCollider"}, {"index", number}, {"isLastObstacle", last}}}},
                     {"children", {body, {{"name", "Label"}}, {{"name", "Plate"}}}}};
    // The cylinder goes in first, so it is child 0 of the row and the dominoes follow from child
    // 1. The tests find them by these positions.
    Json row = {{"name", "Row"}, {"transform", {{"position", {x, 0, 20}}}}, {"children", {cylinder}}};
    for (int k = 0; k < dominoes; ++k)
        row["children"].push_back({{"name", "Domino" + std::to_string(k)},
                                   {"transform", {{"position", {0, 0, 2 + k}}}},
                                   {"components", {{{"type", "DominoInfo"}}}},
                                   {"children", {body}}});
    return row;
}

// The cylinder starts at 2 and falls on its second hit with the number left at 1, not 0. So
// isDied, and not the number, tells a fallen cylinder from one that can still take a hit.
TEST(Cylinder, ShotDownItKnocksItsRowOverInAWaveAndTheLastDominoLeavesAPickup) {
    BossWorld w;
    w.StartGame();
    engine::GameObject& row = w.Add(CylinderRow(2, 2, 3));
    auto& cylinder = *row.transform().GetChild(0)->gameObject().GetComponent<game::CylinderObstacleCollider>();
    cylinder.TriggerEnter(w.Bullet());
    EXPECT_FALSE(cylinder.isDied);
    cylinder.TriggerEnter(w.Bullet());
    EXPECT_TRUE(cylinder.isDied);
    cylinder.TriggerEnter(w.Bullet());
    EXPECT_EQ(cylinder.index, 1) << "a felled cylinder counts no more";
    EXPECT_FALSE(cylinder.GetComponent<engine::BoxCollider>()->enabled());

    // Tip 0.1, then each domino 0.1 after the one before.
    auto tilt = [&](int k) { return row.transform().GetChild(k)->LocalEulerAngles().x; };
    // Early in the wave domino 1 has begun to tilt while domino 3 is still upright, which shows
    // that they don't start together.
    w.Seconds(0.15f);
    EXPECT_GT(tilt(1), 1.0f);
    EXPECT_NEAR(tilt(3), 0, 1e-3);
    w.Seconds(1.0f);
    EXPECT_NEAR(tilt(1), 70, 0.1);
    EXPECT_NEAR(tilt(2), 70, 0.1);
    EXPECT_NEAR(tilt(3), 90, 0.1) << "the last falls flat";
    EXPECT_NEAR(cylinder.transform().LocalEulerAngles().x, 70, 0.1);

    std::vector<game::Collectible*> pickups = w.world.FindAll<game::Collectible>();
    ASSERT_EQ(pickups.size(), 1u);
    // The last of three dominoes stands at local z 4, world z 24 for a row at 20, so its pickup is
    // expected near 29.
    const engine::Vec3 lastDomino = row.transform().GetChild(3)->Position();
    EXPECT_NEAR(pickups[0]->transform().Position().z, lastDomino.z + 5, 1e-3);
    w.Seconds(1);
    EXPECT_LT(row.transform().GetChild(1)->GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()->material()->color.a, 0.02f);
}

// With no dominoes there is no wave to wait for: the cylinder goes off inside the trigger call,
// and the pickup lies 4 beyond the row's z of 20.
TEST(Cylinder, TheLevelsLastOneVanishesIntoAPickup) {
    BossWorld w;
    w.StartGame();
    engine::GameObject& row = w.Add(CylinderRow(-2, 1, 0, true));
    engine::GameObject& cylinder = row.transform().GetChild(0)->gameObject();
    cylinder.GetComponent<game::CylinderObstacleCollider>()->TriggerEnter(w.Bullet());
    EXPECT_FALSE(cylinder.ActiveSelf());
    w.Seconds(0.3f);
    std::vector<game::Collectible*> pickups = w.world.FindAll<game::Collectible>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_NEAR(pickups[0]->transform().Position().z, 24, 1e-3);
}

struct SideCase {
    const char* name;
    float x;
    bool takesLeft, takesRight;
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

class KnockOut : public ::testing::TestWithParam<SideCase> {};

// Both columns start with two soldiers and one of each touches the obstacle, so the column it
// faces must drop to 1 and the other stay at 2. Running three kinds through the same cases holds
// them to one side rule.
TEST_P(KnockOut, CylindersAndWallsTakeOnlySoldiersOfTheColumnTheyFace) {
    const SideCase& c = GetParam();
    for (const char* kind : {"Cylinder", "CylinderOld", "Wall"}) {
        BossWorld w({.left = {1, 1}, .right = {1, 1}});
        w.StartGame();
        Json o = {{"name", kind},
                  {"transform", {{"position", {c.x, 0, 20}}}},
                  {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}};
        const std::string type = std::string(kind) == "Wall" ? "NewObstacleCollider"
                                 : std::string(kind) == "Cylinder" ? "CylinderObstacleCollider" : "CylinderOld";
        o["components"].push_back({{"type", type}});
        // The cylinder is put under a row, as in CylinderRow. This row is given no position, so
        // the cylinder's own x is also its world x.
        engine::GameObject& obstacle = w.Add(std::string(kind) == "Cylinder" ? Json{{"name", "Row"}, {"children", {o}}} : o);
        engine::GameObject& target = std::string(kind) == "Cylinder" ? obstacle.transform().GetChild(0)->gameObject() : obstacle;
        for (const char* soldier : {"Squad/LeftColumn/L0", "Squad/RightColumn/R0"})
            for (auto* comp : target.GetComponents<engine::Component>())
                comp->TriggerEnter(BossWorld::ColliderOf(w.Find(soldier)));
        EXPECT_EQ(w.Left().SoldierCount(), c.takesLeft ? 1 : 2) << kind;
        EXPECT_EQ(w.Right().SoldierCount(), c.takesRight ? 1 : 2) << kind;
        // The lookup gives null for both cylinder kinds, so these checks run for the wall alone.
        if (auto* wall = target.GetComponent<game::NewObstacleCollider>()) {
            EXPECT_EQ(wall->soldiersDestroyed, 1);
            engine::Collider& bullet = w.Bullet();
            wall->TriggerEnter(bullet);
            EXPECT_FALSE(bullet.gameObject().ActiveSelf()) << "walls stop bullets";
        }
    }
}

// An x of -1 already belongs to the right column, so the border is not at 0. Blocks differ: one at
// 0 pays the left.
INSTANTIATE_TEST_SUITE_P(Sides, KnockOut,
                         ::testing::Values(SideCase{"LeftLane", -2, true, false}, SideCase{"RightLane", 2, false, true},
                                           SideCase{"ExactlyMinusOneIsRight", -1, false, true}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

// At index 1 a single hit is enough. The object is still sliding along z at 0.2 seconds and must
// be off by 0.4.
TEST(CylinderOld, ShotDownItSlidesAwayAndVanishes) {
    BossWorld w;
    w.StartGame();
    engine::GameObject& old = w.Add({{"name", "Old"},
                                     {"transform", {{"position", {2, 0, 20}}}},
                                     {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "CylinderOld"}, {"index", 1}}}}});
    old.GetComponent<game::CylinderOld>()->TriggerEnter(w.Bullet());
    w.Seconds(0.2f);
    EXPECT_TRUE(old.ActiveSelf());
    EXPECT_GT(old.transform().Position().z, 20);
    w.Seconds(0.2f);
    EXPECT_FALSE(old.ActiveSelf());
    EXPECT_TRUE(w.world.FindAll<game::Collectible>().empty()) << "only the last one leaves a pickup";
}

// Bullets in flight ------------------------------------------------------------------------------

// L0's gun fires once (status Idle: nothing else fires); the bullet flies from `from` along +z.
struct Gun {
    // Fires once to learn where bullets start, before a frame has moved this one. Putting it away
    // again leaves it idle at the front of the pool, so the next Fire uses it too.
    explicit Gun(BossWorld& w) : pool(*w.Find("Squad/LeftColumn/L0").GetComponent<game::PoolManager>()) {
        from = Fire().transform().Position();
        pool.bulletList.front()->SetActive(false);
    }
    // Returns the front of the pool, which is the bullet just fired only if that one was idle.
    // Called while it still flies, this would hand back the bullet already in the air.
    engine::GameObject& Fire() {
        pool.RequestBullet();
        return *pool.bulletList.front();
    }
    // Places the object relative to the bullet's start, so it lines up with the lane wherever the
    // soldier stands. The offsets come as x, z and then y.
    Json At(Json object, float dx, float dz, float dy = 0) const {
        object["transform"]["position"] = {from.x + dx, from.y + dy, from.z + dz};
        return object;
    }
    game::PoolManager& pool;
    engine::Vec3 from{0, 0, 0};
};

// At 8 units a second the bullet is about 6 units out after 0.75 seconds: past the near block at 4
// and short of the far one at 10. Another second would take it to 14, so by then it must have met
// the far block.
TEST(BulletFlight, ABlockInTheLaneCountsItOnceAndAFelledBlockLetsItFlyOnToTheNext) {
    BossWorld w;
    Gun gun(w);
    auto& near = *w.Add(gun.At(Block(0, 1), 0, 4)).GetComponent<game::ObstacleCollider>();
    auto& far = *w.Add(gun.At(Block(0, 5), 0, 10)).GetComponent<game::ObstacleCollider>();
    auto& otherLane = *w.Add(gun.At(Block(0, 5), 4, 4)).GetComponent<game::ObstacleCollider>();
    engine::GameObject& bullet = gun.Fire();
    w.Seconds(0.75f);
    EXPECT_FALSE(near.gameObject().ActiveSelf()) << "felled by its only hit";
    EXPECT_TRUE(bullet.ActiveSelf()) << "the bullet that fells a block flies on";
    w.Seconds(1);
    EXPECT_EQ(far.index, 4) << "one hit for a whole passage through the block";
    EXPECT_FALSE(bullet.ActiveSelf());
    EXPECT_EQ(otherLane.index, 5);
}

struct WallCase {
    const char* name;
    float turnZ;  // degrees
    bool stops;
};
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class WallBesideTheLane : public ::testing::TestWithParam<WallCase> {};

// A 2 x 2 wall whose corner the lane grazes: turned into a diamond, only its outer box does.
TEST_P(WallBesideTheLane, StopsTheBulletOnlyWhereItsTurnedBoxReaches) {
    BossWorld w;
    Gun gun(w);
    Json wall = {{"name", "Wall"},
                 {"transform", {{"rotation", {0, 0, GetParam().turnZ}}, {"scale", {2, 2, 0.5}}}},
                 {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "NewObstacleCollider"}}}}};
    // The centre is 1 to the side of the lane and 1 below it, so the square's corner just touches
    // the lane. At 45 degrees the tips reach 1.41 along x and y and the outer box still covers the
    // lane, but the slanted side is 1 from the centre and the lane 1.41, leaving about 0.41 for
    // the bullet's own size.
    w.Add(gun.At(wall, -1, 6, -1));
    engine::GameObject& bullet = gun.Fire();
    // Long enough to pass the wall 6 units out, yet shorter than the 3 seconds after which a
    // bullet goes off by itself, so an inactive bullet has hit the wall.
    w.Seconds(1.5f);
    EXPECT_EQ(bullet.ActiveSelf(), !GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(Turns, WallBesideTheLane,
                         ::testing::Values(WallCase{"Square", 0, true}, WallCase{"Diamond", 45, false}),
                         [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// A target may move or change size while bullets fly toward it: it is hit where it stands then.
struct ComingCase {
    const char* name;
    // Applied while the bullet is in the air. The lambdas below capture nothing, which is what
    // lets them convert to this plain function pointer.
    void (*change)(engine::GameObject& wall, const Gun& gun);
    bool stops;
};
void PrintTo(const ComingCase& c, std::ostream* os) {
    *os << c.name;
}

class WallComingIntoTheLane : public ::testing::TestWithParam<ComingCase> {};

TEST_P(WallComingIntoTheLane, StopsTheBulletOnlyOnceItReachesTheLane) {
    BossWorld w;
    Gun gun(w);
    Json wall = {{"name", "Wall"},
                 {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "NewObstacleCollider"}}}}};
    // The wall starts 3 to the side and 6 ahead. After 0.2 seconds the bullet has covered about
    // 1.6 units, so a change made then can still stop it.
    engine::GameObject& beside = w.Add(gun.At(wall, 3, 6));
    engine::GameObject& bullet = gun.Fire();
    w.Seconds(0.2f);  // the bullet has flown past nothing yet and the wall has been looked at
    ASSERT_TRUE(bullet.ActiveSelf());
    GetParam().change(beside, gun);
    w.Seconds(1.5f);
    EXPECT_EQ(bullet.ActiveSelf(), !GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WallComingIntoTheLane,
    ::testing::Values(ComingCase{"StaysBeside", [](engine::GameObject&, const Gun&) {}, false},
                      ComingCase{"SlidesIn",
                                 [](engine::GameObject& wall, const Gun& gun) {
                                     wall.transform().SetPosition(gun.from + engine::Vec3(0, 0, 6));
                                 },
                                 true},
                      ComingCase{"GrowsIn",
                                 [](engine::GameObject& wall, const Gun&) {
                                     // The box grows without moving: a width of 8 reaches 4 to
                                     // each side, enough to cover the lane 3 away.
                                     wall.GetComponent<engine::BoxCollider>()->size = engine::Vec3(8, 1, 1);
                                 },
                                 true}),
    [](const ::testing::TestParamInfo<ComingCase>& info) { return std::string(info.param.name); });

}  // namespace
