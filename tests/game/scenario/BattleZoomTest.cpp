// A stack battle opens on a short zoom of the battle camera and then leaves the lens to the
// battle's own framings.

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "game/camera/CameraFOVLerp.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/ShippedLevelWorld.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(BattleZoom, TheBattleOpensWideAndSettlesOnItsFramingsLens) {
    test::ShippedLevelWorld shipped;
    test::TestWorld& tw = shipped.tw;
    engine::World& world = shipped.world;
    ASSERT_EQ(shipped.Start(test::PlaceOf(10)), "");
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
