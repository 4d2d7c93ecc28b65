// A stack battle opens on a short zoom of the battle camera and then leaves the lens to the
// battle's own framings.

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/level/LevelSelection.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(BattleZoom, TheBattleOpensWideAndSettlesOnItsFramingsLens) {
    const test::TempDir data;
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_CONTENT;
    config.dataDir = data.Path();
    test::TestWorld tw(config);
    engine::World& world = tw.world;
    ASSERT_TRUE(world.assets().Open());
    ASSERT_EQ(game::SelectLevel(world, test::PlaceOf(10)), "");
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    tw.Frames(6);
    const engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->fieldOfView, 64) << "the battle does not open wide";
    auto* zoom = world.FindFirst<game::CameraFOVLerp>(true);
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->gameObject().ActiveInHierarchy());

    tw.Seconds(3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, zoom->FovEnd);
    // Done, it no longer holds the lens, so a framing zone's lens can take over.
    EXPECT_FALSE(zoom->gameObject().ActiveInHierarchy());
}

}  // namespace
