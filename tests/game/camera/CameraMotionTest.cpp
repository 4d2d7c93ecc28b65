// The shake, the punch toward a new target, the timed zoom and the damped follower.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/camera/CameraMovement.h"
#include "game/camera/CameraSmoothFollowZuvo.h"
#include "game/camera/ShakeCamera.h"
#include "tests/support/TestWorld.h"

namespace {

// A triangle from 0 up to the peak at 0.3 and back to 0 at 0.6. All three components carry the
// same value, so it does not matter which one the shake reads.
std::vector<engine::AnimationKey> Curve(float peak) {
    return {{0, engine::Vec3(0)}, {0.3f, engine::Vec3(peak)}, {0.6f, engine::Vec3(0)}};
}

struct ShakeRun {
    float seconds = 0;         // how long the shake moved the object
    engine::Vec3 extent{0};    // largest offset seen per axis
};

// Plays one shake to its end, a frame at a time, and records its length and reach. The caller sets
// the curves and _time beforehand.
ShakeRun RunShake(test::TestWorld& tw, game::CamShake& shake, bool shakeY) {
    ShakeRun run;
    shake.StartRoutine(shake.DoShake(1, shakeY));
    // The frame cap keeps a shake that never ends from hanging the test; it then shows up as a run
    // that is too long.
    for (int frame = 0; frame < 120 && shake.RunningRoutineCount() > 0; ++frame) {
        tw.Frames(1);
        run.extent = glm::max(run.extent, glm::abs(shake.transform().LocalPosition()));
        // The frame in which the routine finishes is not counted, so the total can fall a frame
        // short. The duration check allows two frames for this.
        if (shake.RunningRoutineCount() > 0) run.seconds += test::kFrame;
    }
    return run;
}

TEST(CamShake, RunsForItsTimeTimesItselfAndEndsAtRest) {
    test::TestWorld tw;
    auto& shake = tw.world.CreateObject("Shake").AddComponent<game::CamShake>();
    shake.camShakeX = Curve(1);
    shake.camShakeY = Curve(2);
    shake.camShakeZ = Curve(3);
    shake._time = 0.6f;
    const ShakeRun run = RunShake(tw, shake, false);
    // t advances by frame time / 0.6 and stops at 0.6: 0.36 s.
    EXPECT_NEAR(run.seconds, 0.36f, 2 * test::kFrame);
    // Exact equality: the object must be put back at zero, not left at the last curve sample close
    // to it.
    EXPECT_EQ(shake.transform().LocalPosition(), engine::Vec3(0));
    EXPECT_GT(run.extent.x, 0.5f);
}

TEST(CamShake, RandomisedItIsLevelOrVerticalOnly) {
    for (bool shakeY : {false, true}) {
        test::TestWorld tw;
        auto& shake = tw.world.CreateObject("Shake").AddComponent<game::CamShake>();
        shake.camShakeX = shake.camShakeY = shake.camShakeZ = Curve(1);
        shake.randomize = true;
        const ShakeRun run = RunShake(tw, shake, shakeY);
        // An axis that is left out must stay at exactly zero for the whole run, since the extent
        // keeps even the smallest offset seen.
        EXPECT_EQ(run.extent.y > 0, shakeY);
        EXPECT_EQ(run.extent.x > 0, !shakeY);
        EXPECT_EQ(run.extent.z > 0, !shakeY);
    }
}

TEST(ShakeCamera, AStageEventSetsTheDurationAndStartsTheShake) {
    test::TestWorld tw;
    auto& shake = tw.world.CreateObject("Shake").AddComponent<game::CamShake>();
    shake.camShakeX = Curve(1);
    auto& stage = tw.world.CreateObject("Stage").AddComponent<game::ShakeCamera>();
    stage.myValue = 0.9f;
    // The stage is handed no reference to the shake, so it has to find the CamShake in the world
    // by itself.
    stage.SetupSC();
    stage.ShakeCamMyValue();
    EXPECT_FLOAT_EQ(shake._time, 0.9f);
    tw.Frames(3);
    EXPECT_NE(shake.transform().LocalPosition().x, 0);
}

TEST(CameraMovement, APunchTowardAFlyingBossSlowsTheChaseAndPullsBack) {
    test::TestWorld tw;
    auto& camera = tw.world.CreateObject("Rig").AddComponent<game::CameraMovement>();
    engine::GameObject& boss = tw.world.CreateObject("Boss");
    camera.ofset = {0, 10, -6};
    camera.PunchTime(&boss, true);
    EXPECT_EQ(camera.Target(), &boss);
    EXPECT_FLOAT_EQ(camera.sensivity, 0.01f);
    // By now the sensitivity has climbed from 0.01 to 0.1 and the z offset has gone from -6 to -9,
    // three units further back.
    tw.Seconds(2.1f);
    EXPECT_NEAR(camera.sensivity, 0.1f, 1e-4);
    EXPECT_NEAR(camera.ofset.z, -9, 1e-4);

    engine::GameObject& king = tw.world.CreateObject("King");
    // The offset of -9 carries over from the first punch, so finding it unchanged shows that this
    // one added nothing.
    camera.PunchTime(&king, false);
    EXPECT_FLOAT_EQ(camera.sensivity, 0.5f);
    EXPECT_NEAR(camera.ofset.z, -9, 1e-4) << "a punch at the king does not pull back";
}

TEST(CameraFOVLerp, ZoomsEasedFromStartToEndThenHolds) {
    test::TestWorld tw;
    engine::GameObject& rig = tw.world.CreateObject("Main");
    // The zoom gets no camera from the test; the tag is what marks this one as the camera to
    // drive.
    rig.SetTag("MainCamera");
    auto& camera = rig.AddComponent<engine::Camera>();
    auto& zoom = tw.world.CreateObject("Zoom").AddComponent<game::CameraFOVLerp>();
    tw.Seconds(1.5f);
    EXPECT_NEAR(camera.fieldOfView, 50, 0.5f) << "half way at half time";
    tw.Seconds(2);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40);
    EXPECT_FLOAT_EQ(zoom._lerpTime, 0);

    zoom.FovStart = zoom.FovEnd = 70;
    // Start and end are equal, so there is no range to ease over. The stale 0 makes sure that 70
    // is really written within the one frame.
    zoom._currentFov = 0;
    tw.Frames(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 70) << "an empty zoom holds from the first frame";
}

TEST(CameraSmoothFollowZuvo, GlidesOntoItsTargetWithoutOvershoot) {
    test::TestWorld tw;
    engine::GameObject& goal = tw.world.CreateObject("Goal");
    goal.transform().SetPosition({0, 0, 10});
    auto& follower = tw.world.CreateObject("Cam").AddComponent<game::CameraSmoothFollowZuvo>();
    follower.target = &goal;
    float furthest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        tw.Frames(1);
        // The furthest point is tracked on every frame, because an overshoot could have been
        // corrected again by the time the loop ends.
        furthest = std::max(furthest, follower.transform().Position().z);
    }
    EXPECT_LE(furthest, 10 + 1e-4f);
    EXPECT_NEAR(follower.transform().Position().z, 10, 0.05f);
}

}  // namespace
