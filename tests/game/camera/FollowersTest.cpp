// The small followers: each copies or approaches another object by its own rule.

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/camera/FollowAnObject.h"
#include "game/camera/FollowObject.h"
#include "game/camera/FollowTransform.h"
#include "game/camera/VehicleCamFollow.h"
#include "tests/support/TestWorld.h"

namespace {

// One player at (4, 1, 20), turned 90 degrees, drives all four followers. They start at the
// origin, so each final position shows which axes were copied, halved, offset or ignored.
TEST(Followers, EachKeepsToItsOwnRule) {
    test::TestWorld tw;
    engine::GameObject& player = tw.world.CreateObject("Player");
    player.transform().SetPosition({4, 1, 20});
    player.transform().SetEulerAngles({0, 90, 0});

    auto& chase = tw.world.CreateObject("Chase").AddComponent<game::VehicleCamFollow>();
    chase._player = &player;
    auto& middle = tw.world.CreateObject("Middle").AddComponent<game::FollowAnObject>();
    middle.followObject = &player;
    auto& copy = tw.world.CreateObject("Copy").AddComponent<game::FollowTransform>();
    copy.positionObj = &player;
    copy.rotationObj = &player;
    // A pitch of its own, different from the player's 0, tells copying only the yaw apart from
    // copying the whole rotation.
    copy.transform().SetEulerAngles({30, 0, 0});
    auto& below = tw.world.CreateObject("Below").AddComponent<game::FollowObject>();
    below.following = &player;
    // The goal is 32 below the player, at (4, -31, 20), about 37 units from the origin. At 0.5 a
    // frame that takes some 75 frames, so the first frame shows the step and the later wait shows
    // the arrival.
    below.interested = 0.5f;

    tw.Frames(1);
    EXPECT_NEAR(glm::length(below.transform().Position()), 0.5f, 1e-4) << "at most its step a frame";
    tw.Seconds(5);
    const engine::Vec3 c = chase.transform().Position();
    EXPECT_NEAR(c.x, 2, 1e-3) << "half the sideways move";
    EXPECT_NEAR(c.y, 1 + chase._heightOffset, 1e-3);
    EXPECT_NEAR(c.z, 20 - chase._distanceToTarget, 1e-3);
    // Height and depth are taken over exactly while x stays at 0, although the player is at 4.
    EXPECT_EQ(middle.transform().Position(), engine::Vec3(0, 1, 20));
    EXPECT_EQ(copy.transform().Position(), engine::Vec3(4, 1, 20));
    EXPECT_NEAR(copy.transform().EulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(copy.transform().EulerAngles().x, 30, 1e-3) << "keeps its own pitch";
    EXPECT_EQ(below.transform().Position(), engine::Vec3(4, 1 - 32, 20));
}

}  // namespace
