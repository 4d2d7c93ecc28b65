// The stack battle's camera: follows its target along the course but never sideways, and a
// shake ends exactly where it began.

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/camera/CameraMovement.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CameraMovement, FollowsHeightAndDistanceButAlwaysDrawsBackToTheMiddle) {
    test::TestWorld tw;
    engine::GameObject& squad = tw.world.CreateObject("Squad");
    squad.transform().SetPosition({3, 0, 20});
    engine::GameObject& rig = tw.world.CreateObject("Rig");
    // The rig starts at x 2 and the squad stands at x 3, so ending at x 0 can come from neither
    // holding still nor following sideways. Height and depth are target plus offset: 0 + 12 and 20
    // - 7.
    rig.transform().SetPosition({2, 0, 0});
    auto& camera = rig.AddComponent<game::CameraMovement>();
    camera.target = &squad;
    camera.ofset = {0, 12, -7};
    tw.Seconds(3);
    const engine::Vec3 p = rig.transform().Position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 12, 1e-3f);
    EXPECT_NEAR(p.z, 13, 1e-3f);
}

TEST(CameraMovement, AShakeRestoresTheExactStartingPlace) {
    test::TestWorld tw;
    engine::GameObject& rig = tw.world.CreateObject("Rig");
    rig.transform().SetLocalPosition({0.25f, 7.5f, -3});
    auto& camera = rig.AddComponent<game::CameraMovement>();
    tw.Frames(1);
    // No target is set, so the movement seen from here on is the shake's own.
    camera.StartRoutine(camera.Shake(-1));
    tw.Frames(2);
    EXPECT_NE(rig.transform().LocalPosition(), engine::Vec3(0.25f, 7.5f, -3)) << "it jitters";
    // The jitter leaves depth alone; this holds in the middle of the shake, not just after it.
    EXPECT_FLOAT_EQ(rig.transform().LocalPosition().z, -3);
    tw.Seconds(0.3f);
    // Compared exactly, because even a tiny remainder would add up over many shakes and let the
    // camera drift.
    EXPECT_EQ(rig.transform().LocalPosition(), engine::Vec3(0.25f, 7.5f, -3));
}

}  // namespace
