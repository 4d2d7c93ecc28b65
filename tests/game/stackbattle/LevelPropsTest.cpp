// The capture zone, the sinking floor tiles and the breakable props.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text3D.h"
#include "game/camera/CamShake.h"
#include "game/level/GameManager.h"
#include "game/scripting/IsActive.h"
#include "game/stackbattle/BreakableOnTheWayController.h"
#include "game/stackbattle/HousePackController.h"
#include "game/stackbattle/testCollider.h"
#include "tests/support/TestWorld.h"

namespace {

// The smallest scene for the capture zone: a trigger with its sign, one ring image as indicator,
// and a squad tagged "Player". It names no asset, so the default world configuration is enough.
struct Zone {
    test::TestWorld tw;
    game::HousePackController* zone = nullptr;
    engine::Image* indicator = nullptr;
    engine::Collider* squad = nullptr;

    Zone() {
        tw.Build(R"([{"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true},
                       {"type": "HousePackController", "priceText": "$100", "weaponText": "GUNS",
                        "textLabel3D": {"ref": "Zone/Sign"}, "houseCircleInList": [{"ref": "Ring"}]}],
                      "children": [{"name": "Sign", "components": [{"type": "Text3D"}]}]},
                     {"name": "Ring", "components": [{"type": "Image"}]},
                     {"name": "Squad", "tag": "Player", "components": [{"type": "BoxCollider"}]}])");
        EXPECT_TRUE(tw.errors.empty());
        zone = tw.world.FindFirst<game::HousePackController>();
        indicator = tw.world.FindFirst<engine::Image>();
        squad = tw.world.Find("Squad")->GetComponent<engine::Collider>();
        // Runs after the lookups, so the sign already shows its first text when a test begins.
        tw.Frames(1);
    }
    std::string Sign() { return tw.world.Find("Zone/Sign")->GetComponent<engine::Text3D>()->text; }
};

TEST(HousePack, TheSignAlternatesFromThePrice) {
    Zone z;
    EXPECT_EQ(z.Sign(), "$100");
    // The extra 0.05 s puts the reading just past the change at 5 s. The next wait of 5 s keeps
    // that margin, reading at 10.05 s.
    z.tw.Seconds(5.05f);
    EXPECT_EQ(z.Sign(), "GUNS");
    z.tw.Seconds(5);
    EXPECT_EQ(z.Sign(), "$100");
}

TEST(HousePack, CapturedOnceForGoodThenTheIndicatorsCycle) {
    Zone z;
    // Waiting first shows that the indicator does not fill by time alone. It needs the capture.
    z.tw.Seconds(3);
    EXPECT_EQ(z.indicator->FillAmount(), 0) << "empty before capture";
    z.zone->TriggerEnter(*z.squad);
    z.zone->TriggerExit(*z.squad);
    EXPECT_TRUE(z.zone->captured) << "leaving does not undo it";
    float highest = 0;
    // -1 stands for "no restart seen yet", so the first drop in the fill is recorded and later
    // ones are ignored.
    float restartedAt = -1;
    // 600 frames leave room for a whole cycle, since the restart is expected after 356.4 / 40 =
    // 8.91 s.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        z.tw.Frames(1);
        const float fill = z.indicator->FillAmount();
        if (fill < highest && restartedAt < 0) restartedAt = static_cast<float>(frame) * test::kFrame;
        highest = std::max(highest, fill);
    }
    // A sweep of 356.4 out of 360 degrees is a fill of 0.99, so the ring restarts just short of
    // full.
    EXPECT_GE(highest, 0.99f);
    EXPECT_NEAR(restartedAt, 8.9f, 0.1f) << "356.4 degrees at 40 a second";
}

// One floor tile with a test-mode manager and two visitors, a "Player" and a "Hex", so a test can
// choose who steps on it.
struct Tile {
    test::TestWorld tw;
    game::testCollider* tile = nullptr;
    game::GameManager* manager = nullptr;

    explicit Tile(float y) {
        tw.Build(R"([{"name": "Level", "components": [{"type": "GameManager", "test": true}]},
                     {"name": "Tile", "components": [{"type": "BoxCollider", "isTrigger": true},
                       {"type": "MeshRenderer", "inlineMaterials": [{"color": [1, 1, 1, 1]}]},
                       {"type": "IsActive"}, {"type": "testCollider"}]},
                     {"name": "Squad", "tag": "Player", "components": [{"type": "BoxCollider"}]},
                     {"name": "Soldier", "tag": "Hex", "components": [{"type": "BoxCollider"}]}])");
        tile = tw.world.FindFirst<game::testCollider>();
        // The height is set after the build but before the first frame, so it is in place when the
        // tile starts: 0.2 leads to a raised tile, 0.05 to a low one.
        tile->transform().SetLocalPosition(engine::Vec3(3, y, 7));
        manager = tw.world.FindFirst<game::GameManager>();
        tw.Frames(1);
    }
    // Calls the tile's trigger directly with the named object's collider, so the objects need not
    // move or overlap.
    void Touch(const char* who) { tile->TriggerEnter(*tw.world.Find(who)->GetComponent<engine::Collider>()); }
};

TEST(FloorTile, ARaisedTileSinksOnceUnderThePlayer) {
    Tile t(0.2f);
    ASSERT_TRUE(t.tile->isUp);
    const float raised = t.tile->transform().LocalPosition().y;
    // The starting 0.2 is replaced by one of four heights. Which one is not fixed, so the test
    // accepts each of them, compared exactly.
    EXPECT_TRUE(raised == 0.5f || raised == 0.6f || raised == 0.7f || raised == 0.8f) << raised;
    t.Touch("Soldier");
    EXPECT_TRUE(t.tile->isUp) << "only the player sinks it";
    t.Touch("Squad");
    t.tw.Seconds(1.1f);
    EXPECT_NEAR(t.tile->transform().Position().y, 0, 1e-3);
    EXPECT_FALSE(t.tile->GetComponent<game::IsActive>()->isActive);
    // Lifted by hand to 0.4 after sinking: a second sink would take it back to 0, so staying at
    // 0.4 proves the touch had no effect.
    t.tile->transform().SetPosition(engine::Vec3(3, 0.4f, 7));
    t.Touch("Squad");
    t.tw.Seconds(1.1f);
    EXPECT_NEAR(t.tile->transform().Position().y, 0.4f, 1e-3) << "it sinks only once";
}

TEST(FloorTile, ALowTileNeverRisesButStillRecordsEveryContact) {
    Tile t(0.05f);
    EXPECT_FALSE(t.tile->isUp);
    EXPECT_FLOAT_EQ(t.tile->transform().LocalPosition().y, 0.05f);
    // Even with nothing to sink, the contact must leave the tile's position with the manager.
    t.Touch("Squad");
    EXPECT_EQ(t.manager->_lastHexPosition, engine::Vec3(3, 0.05f, 7));
    t.tw.Seconds(1.1f);
    EXPECT_FLOAT_EQ(t.tile->transform().LocalPosition().y, 0.05f);
}

TEST(BreakableProp, BreaksAtZeroWithAShakeAndIgnoresLaterHits) {
    test::TestWorld tw;
    auto& shake = tw.world.CreateObject("Shake").AddComponent<game::CamShake>();
    // Two equal keys make the curve a constant 1, so the offset measured later is the scale factor
    // itself, whatever time is sampled.
    shake.camShakeX = {{0, engine::Vec3(1)}, {1, engine::Vec3(1)}};
    engine::GameObject& gem = tw.world.CreateObject("Gem");
    gem.SetActive(false);
    auto& prop = tw.world.CreateObject("Prop").AddComponent<game::BreakableOnTheWayController>();
    // Three points of health: the first hit leaves 2, and the second takes exactly the rest, which
    // tests breaking at zero and not below it.
    prop._health = 3;
    prop._connectedGem = &gem;
    tw.Frames(1);
    prop.Hit(1);
    EXPECT_FALSE(prop.Broken());
    prop.Hit(2);
    EXPECT_TRUE(prop.Broken());
    EXPECT_TRUE(gem.ActiveSelf());
    // Read straight after the hit, before a frame can change the shake's clock.
    EXPECT_FLOAT_EQ(shake._time, 0.5f);
    tw.Frames(2);
    EXPECT_FLOAT_EQ(shake.transform().LocalPosition().x, 0.6f) << "at the props' smaller scale";
    prop.Hit(5);
    // Health stays at 0 and does not fall to -5, so a broken prop no longer takes damage.
    EXPECT_EQ(prop._health, 0);
}

}  // namespace
