/*
 * Checks the follow camera by building a small rig and a runner in a test world, applying
 * framings, advancing time and comparing poses, fields of view and internal targets. Setup ties
 * the rig to the runner and SetCamControlValues selects a framing; physics steps then place the
 * holder and ease the field of view, while frames let the lerp node trail the follow point. The
 * edge-holding tests mostly call CheckPlayerInView directly against a camera placed by hand. The
 * last two tests use the real rig template instead of the inline one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/Layers.h"
#include "game/camera/CamSetup.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraMath.h"
#include "game/camera/ShakeCamera.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using game::CameraFollow;
using game::CamSetup;
using game::ZuvoPlayerController;

namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    // The tolerance applies to each component separately, not to the distance between the points.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Same rotation, whatever the sign of the quaternion.
::testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
    // A quaternion and its negative turn things the same way, hence the absolute value. The dot
    // product is the cosine of half the angle between the rotations, so this limit accepts a
    // difference of about half a degree.
    if (std::abs(glm::dot(a, b)) > 1 - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, dot " << glm::dot(a, b);
}

// The rig with every member at a distinct spot, so detaching shows whether world poses are kept.
constexpr const char* kRig = R"({
  "name": "Rig", "transform": { "position": [1, 2, 3], "rotation": [0, 30, 0] },
  "components": [{ "type": "CameraFollow" }],
  "children": [
    { "name": "InputOffset", "transform": { "position": [0, 0.5, 0] }, "children": [
      { "name": "FollowPoint", "transform": { "position": [0, 0, 0.25] }, "children": [
        { "name": "Lerp", "transform": { "position": [0, 0.1, 0] }, "children": [
          { "name": "HandyCam", "tag": "MainCamera",
            "components": [{ "type": "Animator" }, { "type": "Camera", "fieldOfView": 60 }] } ] } ] } ] },
    { "name": "LookAt", "transform": { "position": [0, 0, 4] } },
    { "name": "Orbit", "transform": { "position": [2, 0, 0], "rotation": [0, -15, 0] }, "children": [
      { "name": "OrbitEnd", "transform": { "position": [0, 3, -5] } } ] } ]
})";

// The numbers are chosen to be easy to trace: with the runner at the origin and no orbit yaw,
// height 6 and distance 8 put the holder at (0, 6, -8).
CamSetup FollowFraming() {
    CamSetup s;
    s.camDamp = 5;
    s.camHeight = 6;
    s.camDistance = 8;
    s.camRotationX = 28;
    s.camRotationY = 0;
    // Without this flag the 60 below would be ignored and the camera's current field of view kept.
    s.changeNormalCamFOV = true;
    s.normalCamFOV = 60;
    return s;
}

// Gives every test a fresh world with the rig and a tagged runner, but neither calls Setup nor
// applies the framing. That is left to Start or to the test, because several tests depend on the
// order of those two calls.
class CameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto roots = w.Build(kRig);
        // Content errors are checked before the first root is used, so a mistake in the rig text
        // fails with its own message.
        ASSERT_TRUE(w.errors.empty()) << w.errors.front().message;
        rig = roots.at(0);
        follow = rig->GetComponent<CameraFollow>();
        GameObject& runner = w.world.CreateObject("Runner");
        runner.SetTag("Player");
        player = &runner.AddComponent<ZuvoPlayerController>();
        // Runner() dereferences this pointer, so it has to be set before a test places the runner.
        player->_myTransform = &runner.transform();
        framing = FollowFraming();
    }

    Transform& Runner() { return *player->_myTransform; }
    // Valid only after Setup, which is what fills in the camera reference.
    Camera& Cam() { return *follow->_camera; }
    // Setup with the usual framing, as the level's start-up does it.
    void Start(const Vec3& runnerAt = {0, 0, 0}) {
        // The runner is placed first because applying the framing puts the orbit at the runner's
        // position at that moment.
        Runner().SetPosition(runnerAt);
        follow->Setup(player);
        follow->SetCamControlValues(framing);
    }

    test::TestWorld w;
    GameObject* rig = nullptr;
    CameraFollow* follow = nullptr;
    ZuvoPlayerController* player = nullptr;
    // The follow component keeps the address of the framing it was given, not just its values.
    // Keeping it in the fixture makes it last through the test body, and lets a test change a
    // field in place after applying it.
    CamSetup framing;
};

TEST_F(CameraFollowTest, SetupFindsTheRigAndFreesItsNodesWhereTheyStand) {
    // A framing applied before the runner is known moves no rig node Setup frees, except that
    // the look-at point joins the orbit.
    follow->SetCamControlValues(framing);
    // The nodes are looked up by path before Setup, since Lerp, LookAt and Orbit no longer hang
    // under the holder afterwards and the same paths would not find them.
    Transform& holder = rig->transform();
    Transform* lerp = holder.Find("InputOffset/FollowPoint/Lerp");
    Transform* lookAt = holder.Find("LookAt");
    Transform* orbit = holder.Find("Orbit");
    Transform* orbitEnd = holder.Find("Orbit/OrbitEnd");
    // World poses are recorded after the framing has moved the look-at point and before Setup
    // detaches the nodes, so any difference found later comes from Setup.
    const Vec3 lerpAt = lerp->Position(), lookAtAt = lookAt->Position(), orbitAt = orbit->Position();
    const Quat orbitRotation = orbit->Rotation();
    // Both flags are raised on purpose; otherwise the checks that Setup clears them would pass
    // even if it did nothing.
    follow->keepPlayerInView = true;
    follow->start = true;

    follow->Setup(player);

    EXPECT_EQ(follow->_player.Get(), player);
    EXPECT_EQ(follow->_camHolderTransform, &holder);
    EXPECT_EQ(follow->_cameraInputOffsetTransform, holder.Find("InputOffset"));
    EXPECT_EQ(follow->_camFollowTransform, holder.Find("InputOffset/FollowPoint"));
    EXPECT_EQ(follow->_cameraLerpTransform, lerp);
    EXPECT_EQ(follow->_camLookAt, lookAt);
    EXPECT_EQ(follow->_camOrbit, orbit);
    EXPECT_EQ(follow->_camOrbitZPos, orbitEnd);
    ASSERT_NE(follow->_camera.Get(), nullptr);
    EXPECT_EQ(&follow->_camera->gameObject(), &lerp->GetChild(0)->gameObject());
    EXPECT_NE(follow->_handyCamAnim.Get(), nullptr);

    for (Transform* t : {lerp, lookAt, orbit}) EXPECT_EQ(t->Parent(), nullptr);
    EXPECT_TRUE(Near(lerp->Position(), lerpAt));
    EXPECT_TRUE(Near(lookAt->Position(), lookAtAt));
    EXPECT_TRUE(Near(orbit->Position(), orbitAt));
    EXPECT_TRUE(SameRotation(orbit->Rotation(), orbitRotation));
    // The rig text places this node at (0, 3, -5) under the orbit, so a zero here shows that Setup
    // resets it. It is the one orbit node that does not keep its place.
    EXPECT_EQ(orbitEnd->LocalPosition(), Vec3(0));
    EXPECT_FALSE(follow->keepPlayerInView);
    EXPECT_FALSE(follow->start);
    // Setup must keep a framing applied earlier and not replace it with the default.
    EXPECT_EQ(follow->_currentCamSetup, &framing);

    // A second start-up finds the same members although they have left the hierarchy.
    follow->Setup(player);
    EXPECT_EQ(follow->_cameraLerpTransform, lerp);
    EXPECT_EQ(follow->_camOrbit, orbit);
}

// The default is a copy held by the component, so the check compares against that member's address
// and not the fixture's framing. With the runner at z 5, the holder belongs at height 6 and z 5 -
// 8 = -3.
TEST_F(CameraFollowTest, SetupWithoutAFramingFollowsWithTheDefault) {
    follow->_defaultCamSetup = framing;
    Runner().SetPosition({0, 0, 5});
    follow->Setup(player);
    EXPECT_EQ(follow->_currentCamSetup, &follow->_defaultCamSetup);
    w.Seconds(0.2f);
    EXPECT_TRUE(Near(rig->transform().Position(), {0, 6, -3}));
}

// The two checks fall at 0.9 s and 1.1 s, leaving a margin on each side of the one-second mark so
// that the exact frame does not matter.
TEST_F(CameraFollowTest, StartIsSetOneSecondAfterSetup) {
    Start();
    w.Seconds(0.9f);
    EXPECT_FALSE(follow->start);
    w.Seconds(0.2f);
    EXPECT_TRUE(follow->start);
}

// The orbit's x is the runner's 1.5 plus the offset 0.5, which gives 2, while y and z come from
// the runner unchanged. No time passes in this test, so all the values must be in place when the
// call returns.
TEST_F(CameraFollowTest, AFollowFramingSetsEveryValueAndPlacesTheOrbitAtTheRunner) {
    Runner().SetPosition({1.5f, 0.2f, 40});
    follow->Setup(player);
    framing.camXOffset = 0.5f;
    framing.camOrbitRotation = 20;
    framing.camRotationY = -10;
    framing.normalCamFOV = 70;
    follow->SetCamControlValues(framing);

    EXPECT_EQ(follow->_currentCamSetup, &framing);
    EXPECT_TRUE(Near(follow->_camOrbit->Position(), {2, 0.2f, 40}));
    EXPECT_TRUE(Near(follow->_camLookAt->Position(), {2, 0.2f, 40}));
    EXPECT_FLOAT_EQ(follow->_dampT, 5);
    EXPECT_FLOAT_EQ(follow->_normalCamFOV, 70);
    EXPECT_FLOAT_EQ(follow->_heightOffsetS, 6);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 6);
    EXPECT_FLOAT_EQ(follow->_distanceToTargetS, 8);
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 8);
    EXPECT_TRUE(SameRotation(follow->_camOrbit->Rotation(), engine::EulerDegrees({0, 20, 0})));
    // The camera's pitch and yaw come from the framing's own angles and are compared in world
    // space, so the orbit's yaw of 20 must not be added to the -10.
    EXPECT_TRUE(SameRotation(Cam().transform().Rotation(), engine::EulerDegrees({28, -10, 0})));
    EXPECT_FALSE(follow->_stillCam);
}

TEST_F(CameraFollowTest, AStillFramingChangesOnlyDampingPoseAndFieldOfViewTargets) {
    GameObject& pose = w.world.CreateObject("Pose");
    Start({0, 0, 10});
    // Recorded after the follow framing is in force, as these are the rotations the still framing
    // must leave alone.
    const Quat orbitRotation = follow->_camOrbit->Rotation();
    const Quat cameraRotation = Cam().transform().Rotation();

    CamSetup still;
    still.stillCam = &pose;
    still.stillCamFOV = 35;
    still.camDamp = 2;
    // Height, distance, orbit yaw and pitch differ clearly from the follow framing's, so that any
    // of them wrongly applied would show up in the checks below.
    still.camHeight = 1;
    still.camDistance = 1;
    still.camOrbitRotation = 90;
    still.camRotationX = -45;
    still.changeNormalCamFOV = true;
    still.normalCamFOV = 50;
    follow->SetCamControlValues(still);

    EXPECT_EQ(follow->_currentCamSetup, &still);
    EXPECT_EQ(follow->_stillCam.Get(), &pose);
    EXPECT_FLOAT_EQ(follow->_stillCamFOV, 35);
    EXPECT_FLOAT_EQ(follow->_dampT, 2);
    EXPECT_FLOAT_EQ(follow->_normalCamFOV, 50) << "the follow target is taken before the still pose stops it";
    EXPECT_FLOAT_EQ(follow->_heightOffsetS, 6);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 6);
    EXPECT_FLOAT_EQ(follow->_distanceToTargetS, 8);
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 8);
    EXPECT_TRUE(SameRotation(follow->_camOrbit->Rotation(), orbitRotation));
    EXPECT_TRUE(SameRotation(Cam().transform().Rotation(), cameraRotation));
}

TEST_F(CameraFollowTest, WithoutItsOwnFieldOfViewAFramingFreezesTheCurrentOne) {
    Start();
    // The camera's 47 differs from both the 60 applied by Start and the 90 in the framing, so the
    // check can tell which one was taken as target. The second of running time then shows that
    // easing does not pull it away.
    Cam().fieldOfView = 47;
    framing.changeNormalCamFOV = false;
    framing.normalCamFOV = 90;
    follow->SetCamControlValues(framing);
    EXPECT_FLOAT_EQ(follow->_normalCamFOV, 47);
    w.Seconds(1);
    EXPECT_NEAR(Cam().fieldOfView, 47, 1e-3f);
}

// Both the runner's x of 2.5 and the offset of 1 must be dropped; only y and z are taken from the
// runner.
TEST_F(CameraFollowTest, DontMoveXPutsTheOrbitAtWorldXZero) {
    Runner().SetPosition({2.5f, 0, 12});
    follow->Setup(player);
    framing.dontMoveX = true;
    framing.camXOffset = 1;
    follow->SetCamControlValues(framing);
    EXPECT_TRUE(Near(follow->_camOrbit->Position(), {0, 0, 12}));

    // Frame by frame the orbit keeps its own x and only follows the runner forward.
    framing.camXOffset = 0;
    Runner().SetPosition({-1, 0, 15});
    w.Frames(3);
    EXPECT_TRUE(Near(follow->_camOrbit->Position(), {0, 0, 15}));
}

TEST_F(CameraFollowTest, BeforeSetupNothingFollows) {
    GameObject& pose = w.world.CreateObject("Pose");
    pose.transform().SetPosition({5, 5, 5});
    const Vec3 holderAt = rig->transform().Position();
    // Without a runner the framing is accepted but the holder must stay at its place from the rig
    // text.
    follow->SetCamControlValues(framing);
    w.Seconds(0.5f);
    EXPECT_TRUE(Near(rig->transform().Position(), holderAt)) << "no runner, no follow";

    // A still pose needs no runner.
    CamSetup still;
    still.stillCam = &pose;
    still.camDamp = 5;
    follow->SetCamControlValues(still);
    w.Frames(3);
    EXPECT_TRUE(Near(follow->_camFollowTransform->Position(), {5, 5, 5}));
}

// Follow mode: the holder sits above and behind the orbit point, turned by the orbit's yaw.
struct FollowCase {
    // A case gives the orbit's yaw in degrees, the sideways offset, the runner's position and the
    // holder position that must result.
    float orbitYaw;
    float xOffset;
    Vec3 runner;
    Vec3 holder;
};

// Backward is measured along the orbit's heading. At yaw 90 that heading is +x, so a runner at (0,
// 0, 10) puts the holder at x -8; at yaw 180 the holder stands in front instead, at z 10 + 8 = 18.
// In the second case the parts add up to 1 + 0.5, 0.5 + 6 and 20 - 8.
TEST_F(CameraFollowTest, PhysicsStepsPutTheHolderAboveAndBehindTheRunner) {
    const FollowCase cases[] = {
        {0, 0, {0, 0, 0}, {0, 6, -8}},
        {0, 0.5f, {1, 0.5f, 20}, {1.5f, 6.5f, 12}},
        {90, 0, {0, 0, 10}, {-8, 6, 10}},
        {180, 0, {0, 0, 10}, {0, 6, 18}},
    };
    for (const auto& c : cases) {
        // The framing is changed before Start, which applies it. Each case sets the component up
        // again on the same rig, so the holder must also get there from the previous case's
        // position.
        framing.camOrbitRotation = c.orbitYaw;
        framing.camXOffset = c.xOffset;
        Start(c.runner);
        w.Seconds(0.1f);
        EXPECT_TRUE(Near(rig->transform().Position(), c.holder)) << "yaw " << c.orbitYaw;
        // The rig text gives this node a height of 0.5, which would raise the follow point if
        // following did not bring it to zero.
        EXPECT_EQ(follow->_cameraInputOffsetTransform->LocalPosition(), Vec3(0));
    }
    // The lerp node catches up with the follow point it trails.
    w.Seconds(3);
    EXPECT_TRUE(Near(follow->_cameraLerpTransform->Position(), follow->_camFollowTransform->Position()));
}

TEST_F(CameraFollowTest, LerpNodeTrailsTheFollowPointBySphericalSmoothing) {
    Start({0, 0, 0});
    follow->dampMultiplier = 2;
    // One frame without a physics step, so the follow point stays put while the node moves.
    const Vec3 from = follow->_cameraLerpTransform->Position();
    const Vec3 to = follow->_camFollowTransform->Position();
    // The share of the gap covered is frame time x damping x multiplier: 0.01 x 5 x 2 = 0.1, so
    // the node goes a tenth of the way along the curve.
    w.Frames(1, 0.01f);
    EXPECT_TRUE(Near(follow->_cameraLerpTransform->Position(),
                     game::SlerpVector(from, follow->_camFollowTransform->Position(), 0.01f * 5 * 2)));
    // Confirms that the follow point did not move during the frame; otherwise the expected
    // position above would rest on a shifted target.
    EXPECT_TRUE(Near(follow->_camFollowTransform->Position(), to));
}

TEST_F(CameraFollowTest, StillModeFliesToThePoseAndBackToFollowing) {
    GameObject& pose = w.world.CreateObject("Pose");
    pose.transform().SetPosition({10, 5, -3});
    pose.transform().SetEulerAngles({20, 45, 0});
    Start({1, 0, 4});
    // Following runs for a while first, so the flight to the pose starts from a settled camera and
    // not from the rig's initial layout.
    w.Seconds(0.5f);

    CamSetup still;
    still.stillCam = &pose;
    still.stillCamFOV = 40;
    still.camDamp = 5;
    follow->SetCamControlValues(still);
    // The follow point jumps to the pose within two frames, whereas the lerp node and the field of
    // view take time. That difference is what makes the picture glide.
    w.Frames(2);
    EXPECT_TRUE(Near(follow->_camFollowTransform->Position(), {10, 5, -3}));
    EXPECT_TRUE(SameRotation(follow->_camFollowTransform->Rotation(), pose.transform().Rotation()));
    EXPECT_NE(Cam().fieldOfView, 40) << "the field of view eases in";
    w.Seconds(4);
    EXPECT_TRUE(Near(follow->_cameraLerpTransform->Position(), {10, 5, -3}));
    EXPECT_TRUE(SameRotation(follow->_cameraLerpTransform->Rotation(), pose.transform().Rotation()));
    EXPECT_NEAR(Cam().fieldOfView, 40, 1e-2f);
    // The orbit and the look-at point stay with the runner during the still shot.
    EXPECT_TRUE(Near(follow->_camOrbit->Position(), {1, 0, 4}));
    EXPECT_TRUE(Near(follow->_camLookAt->Position(), {1, 0, 4}));
    EXPECT_EQ(follow->_cameraInputOffsetTransform->LocalPosition(), Vec3(0));

    // Back to following: the framing's own camera angles return although the node stays turned.
    follow->SetCamControlValues(framing);
    EXPECT_TRUE(SameRotation(Cam().transform().Rotation(), engine::EulerDegrees({28, 0, 0})));
    // With damping 5 each 0.02 s step closes a tenth of the gap, so three seconds leave almost
    // nothing of the 20 degrees between 40 and 60. The holder returns to height 6 and z 4 - 8 =
    // -4.
    w.Seconds(3);
    EXPECT_TRUE(Near(rig->transform().Position(), {1, 6, -4}));
    EXPECT_NEAR(Cam().fieldOfView, 60, 1e-2f);
    // The follow point is back at its place in the rig, so the camera trails the runner again
    // instead of keeping the still pose's offset.
    EXPECT_TRUE(Near(follow->_camFollowTransform->LocalPosition(), {0, 0, 0.25f}));
    EXPECT_TRUE(
        Near(follow->_cameraLerpTransform->Position(), follow->_camFollowTransform->Position(), 0.05f));
}

// One physics step moves the field of view by 0.02 s x damping of the gap, never past the target.
struct FovCase {
    // From 60 toward 80, damping 5 covers 0.02 x 5 = 0.1 of the gap and gives 62, and 25 covers
    // half and gives 70. Damping 100 would cover twice the gap, so it stops at 80, and 0 does not
    // move.
    float damp;
    float expected;
};

TEST_F(CameraFollowTest, FieldOfViewEasesTowardTheTargetEachPhysicsStep) {
    const FovCase cases[] = {{5, 62}, {25, 70}, {100, 80}, {0, 60}};
    for (const auto& c : cases) {
        Start();
        framing.camDamp = c.damp;
        framing.normalCamFOV = 80;
        follow->SetCamControlValues(framing);
        // Set after the framing so that each case starts from exactly 60, whatever the previous
        // one left. Calling PhysicsStep directly, without advancing the world, guarantees a single
        // step.
        Cam().fieldOfView = 60;
        follow->PhysicsStep();
        EXPECT_NEAR(Cam().fieldOfView, c.expected, 1e-4f) << "damping " << c.damp;
    }
}

TEST_F(CameraFollowTest, EnemyDeathPullInLastsUntilTheNextFollowFrame) {
    GameObject& enemy = w.world.CreateObject("Enemy");
    Start();
    // The pull-in takes 2 off both targets, distance 8 to 6 and height 6 to 4.
    follow->EnemyDieEffect(&enemy.transform());
    EXPECT_TRUE(follow->_effect);
    EXPECT_EQ(follow->_effectLookTransform, &enemy.transform());
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 6);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 4);

    // A follow frame writes the framing's own values back to the targets, so they recover at once,
    // while the effect flag stays up until its timer runs out about a second later.
    w.Frames(1);
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 8);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 6);
    EXPECT_TRUE(follow->_effect);
    w.Seconds(1.1f);
    EXPECT_FALSE(follow->_effect);
}

// No follow frame rewrites the targets here, so only the end of the effect restores them. The
// second call comes at 0.6 s: at 1.2 s the first timer would have run out, yet the effect must
// still hold, and by 1.7 s the second has ended it.
TEST_F(CameraFollowTest, InStillModeThePullInHoldsUntilEndEffectAndARepeatRestartsIt) {
    GameObject& pose = w.world.CreateObject("Pose");
    Start();
    CamSetup still;
    still.stillCam = &pose;
    follow->SetCamControlValues(still);

    follow->EnemyDieEffect(&pose.transform());
    w.Seconds(0.6f);
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 6);
    follow->EnemyDieEffect(&pose.transform());
    w.Seconds(0.6f);
    EXPECT_TRUE(follow->_effect) << "the first end was cancelled";
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 4);
    w.Seconds(0.5f);
    EXPECT_FALSE(follow->_effect);
    // The targets return to the follow framing's 8 and 6 although the still framing is now the
    // current one.
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 8);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 6);
}

TEST_F(CameraFollowTest, RainRidesAlongTheFollowPointOnceThereIsAManager) {
    GameObject& rain = w.world.CreateObject("Rain");
    rain.transform().SetEulerAngles({10, 0, 5});
    // A scaled rig must not stretch the offset.
    rig->transform().SetLocalScale({2, 2, 2});
    framing.rainOffset = {0, 3, 12};
    framing.rainRotation = 30;
    Start();
    w.Frames(3);
    EXPECT_EQ(rain.transform().Position(), Vec3(0)) << "no manager, no rain";

    GameObject& managerObject = w.world.CreateObject("Manager");
    auto& manager = managerObject.AddComponent<game::GameManager>();
    manager.SetEnabled(false);  // its level start-up is not under test
    manager.rain = &rain;
    // Setup is run again now that the world has a manager with rain assigned.
    follow->Setup(player);
    w.Frames(3);
    const Transform& point = *follow->_camFollowTransform;
    // The offset is turned by the follow point's rotation but not scaled. Transforming it through
    // the scaled rig would double it to (0, 6, 24).
    EXPECT_TRUE(Near(rain.transform().Position(), point.Position() + point.Rotation() * Vec3(0, 3, 12)));
    // Only the yaw is taken from the framing; the rain keeps its own 10 and 5 degrees on the other
    // axes.
    EXPECT_TRUE(SameRotation(rain.transform().Rotation(), engine::EulerDegrees({10, 30, 5})));
}

// Edge holding, driven directly against a camera held still.
class EdgeHoldingTest : public CameraFollowTest {
protected:
    // Distance in front of the camera at which the runner is placed, and so the z expected in the
    // recorded view point.
    static constexpr float kDepth = 10;

    // The camera is posed by hand after Start, since Cam() needs Setup to have run. It stays put
    // as long as a test advances no frames.
    void SetUp() override {
        CameraFollowTest::SetUp();
        Start();
        Cam().transform().SetPosition({0, 6, -8});
        Cam().transform().SetEulerAngles({28, 0, 0});
    }
    // Takes viewport coordinates, where 0 to 1 spans the picture and values outside lie off
    // screen, and moves the runner to the matching world point.
    void PlaceInView(float x, float y) { Runner().SetPosition(Cam().ViewportToWorldPoint({x, y, kDepth})); }
    // Holding begins only after the runner has been seen inside the inner rectangle, so this puts
    // it in the centre and runs one check. It leaves the runner there; place it again afterwards.
    void Arm() {
        follow->start = true;
        PlaceInView(0.5f, 0.5f);
        follow->CheckPlayerInView();
        ASSERT_TRUE(follow->keepPlayerInView);
    }
    // Changes the framing already in use. Because the component refers to it by address, the new
    // flags count at the next check without applying it again.
    void Bounds(bool left, bool right, bool top, bool bottom) {
        framing.LeftBound = left;
        framing.RightBound = right;
        framing.TopBound = top;
        framing.BottomBound = bottom;
    }
};

TEST_F(EdgeHoldingTest, NothingIsArmedBeforeStart) {
    Bounds(true, true, true, true);
    PlaceInView(0.5f, 0.5f);
    follow->CheckPlayerInView();
    EXPECT_FALSE(follow->keepPlayerInView);
    // The view point is recorded even while holding is not yet allowed.
    EXPECT_TRUE(Near(follow->_playerViewPoint, {0.5f, 0.5f, kDepth}));

    PlaceInView(0.99f, 0.5f);
    const Vec3 at = Runner().Position();
    follow->CheckPlayerInView();
    EXPECT_EQ(Runner().Position(), at);
}

// The inner rectangle runs from 0.05 to 0.95 across and from 0.1 to 0.9 upward. The outside points
// miss an edge by about 0.01 or more and the inside points clear it by 0.001, which pins down all
// four limits.
TEST_F(EdgeHoldingTest, ArmsOnlyOnceTheRunnerIsInsideTheInnerRectangle) {
    Bounds(true, true, true, true);
    follow->start = true;
    const engine::Vec2 outside[] = {{0.96f, 0.5f}, {0.04f, 0.5f}, {0.5f, 0.91f}, {0.5f, 0.09f}, {1.3f, 1.2f}};
    for (const auto& c : outside) {
        PlaceInView(c.x, c.y);
        const Vec3 at = Runner().Position();
        follow->CheckPlayerInView();
        EXPECT_FALSE(follow->keepPlayerInView) << c.x << ", " << c.y;
        EXPECT_EQ(Runner().Position(), at) << "not held before it is armed";
    }
    const engine::Vec2 inside[] = {{0.949f, 0.5f}, {0.051f, 0.5f}, {0.5f, 0.899f}, {0.5f, 0.101f}};
    for (const auto& c : inside) {
        // The flag stays set once raised, so it is lowered before each point; otherwise the first
        // success would make the remaining ones pass.
        follow->keepPlayerInView = false;
        PlaceInView(c.x, c.y);
        follow->CheckPlayerInView();
        EXPECT_TRUE(follow->keepPlayerInView) << c.x << ", " << c.y;
    }
    // Once armed, leaving the view is held at the edge.
    PlaceInView(1.2f, 0.5f);
    follow->CheckPlayerInView();
    EXPECT_NEAR(Cam().WorldToViewportPoint(Runner().Position()).x, 0.95f, 1e-4f);
}

// heldX and heldY are the view point expected after the check, equal to x and y where nothing is
// clamped. The moves flag tells whether the runner itself must be shifted.
struct ClampCase {
    const char* what;
    bool left, right, top, bottom;
    float x, y;
    float heldX, heldY;
    bool moves;
};

// Each axis is clamped on its own, so the corner case goes from (1.1, 1.05) to (0.95, 0.9). The
// flags work in pairs: one side alone being on still clamps at that side, and a side that is off
// lets the runner pass it.
TEST_F(EdgeHoldingTest, ArmedHoldingClampsAtTheFlaggedEdgesOnly) {
    const ClampCase cases[] = {
        {"right edge", false, true, false, false, 0.98f, 0.5f, 0.95f, 0.5f, true},
        {"left edge", true, false, false, false, 0.01f, 0.4f, 0.05f, 0.4f, true},
        {"top edge", false, false, true, false, 0.5f, 0.97f, 0.5f, 0.9f, true},
        {"bottom edge", false, false, false, true, 0.3f, 0.02f, 0.3f, 0.1f, true},
        {"corner", true, true, true, true, 1.1f, 1.05f, 0.95f, 0.9f, true},
        {"all bounds off", false, false, false, false, 1.4f, -0.3f, 1.4f, -0.3f, false},
        {"right off: no left test either", true, false, false, false, 0.98f, 0.5f, 0.98f, 0.5f, false},
        {"top off: no bottom test either", false, false, false, true, 0.5f, 0.97f, 0.5f, 0.97f, false},
        {"inside the edges", true, true, true, true, 0.7f, 0.3f, 0.7f, 0.3f, false},
    };
    for (const auto& c : cases) {
        Bounds(c.left, c.right, c.top, c.bottom);
        follow->keepPlayerInView = false;
        // Arming moves the runner to the centre, so the case's own position has to be set
        // afterwards.
        Arm();
        PlaceInView(c.x, c.y);
        const Vec3 at = Runner().Position();
        follow->CheckPlayerInView();
        EXPECT_TRUE(Near(follow->_playerViewPoint, {c.heldX, c.heldY, kDepth}, 1e-4f)) << c.what;
        if (!c.moves) {
            // Exact equality, because an unclamped runner must not be written back through the
            // viewport conversion, which could add rounding errors.
            EXPECT_EQ(Runner().Position(), at) << c.what;
            continue;
        }
        // Moved along the ground only: the held point's x and z, the runner's own height.
        const Vec3 held = Cam().ViewportToWorldPoint({c.heldX, c.heldY, kDepth});
        EXPECT_TRUE(Near(Runner().Position(), {held.x, at.y, held.z})) << c.what;
    }
}

TEST_F(EdgeHoldingTest, FramesKeepARunnerPushedSidewaysInView) {
    Bounds(true, true, false, false);
    // Lets the one-second delay after Setup pass, so that holding is armed by the frames
    // themselves and not by the helper.
    w.Seconds(1.5f);
    ASSERT_TRUE(follow->keepPlayerInView);
    // The orbit follows the runner's x, so push it faster than the camera smooths.
    follow->dampMultiplier = 0;
    for (int i = 0; i < 30; ++i) {
        Runner().SetPosition(Runner().Position() + Vec3(1, 0, 0));
        w.Frames(1);
        EXPECT_LE(Cam().WorldToViewportPoint(Runner().Position()).x, 0.95f + 1e-4f);
    }
}

TEST_F(EdgeHoldingTest, AStillShotDisarmsHoldingUntilFollowingBringsTheRunnerBackInside) {
    Bounds(true, true, true, true);
    Arm();
    GameObject& pose = w.world.CreateObject("Pose");
    CamSetup still;
    still.stillCam = &pose;
    follow->SetCamControlValues(still);
    PlaceInView(1.4f, 0.5f);
    Vec3 at = Runner().Position();
    // The check made during the still shot is what lowers the flag, and it must do so without
    // moving the runner, even at 1.4 and with every bound on.
    follow->CheckPlayerInView();
    EXPECT_FALSE(follow->keepPlayerInView);
    EXPECT_EQ(Runner().Position(), at) << "a runner crossing a still shot is left alone";

    // Back to following while the rig is still on its way: the runner at the edge stays put.
    follow->SetCamControlValues(framing);
    // The camera is put back by hand to stand in for a finished return flight, so that the view
    // positions below mean the same as in the other tests.
    Cam().transform().SetPosition({0, 6, -8});
    Cam().transform().SetEulerAngles({28, 0, 0});
    PlaceInView(1.4f, 0.5f);
    at = Runner().Position();
    follow->CheckPlayerInView();
    EXPECT_EQ(Runner().Position(), at);
    // Seeing the runner inside again is what re-arms holding; switching back to a follow framing
    // is not enough.
    PlaceInView(0.5f, 0.5f);
    follow->CheckPlayerInView();
    EXPECT_TRUE(follow->keepPlayerInView);
}

TEST(CameraRigTemplate, TheRigFollowsTheRunnerAsTheMainCamera) {
    test::TestWorld tw([] {
        engine::WorldConfig c;
        // Points the world at the test content so that the asset store can be opened and the
        // template found.
        c.contentRoot = ZUVO_TEST_CONTENT;
        return c;
    }());
    ASSERT_TRUE(tw.world.assets().Open());
    GameObject* rig = tw.world.assets().InstantiateTemplate("CameraRig");
    ASSERT_NE(rig, nullptr);
    auto* follow = rig->GetComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    GameObject& runner = tw.world.CreateObject("Runner");
    runner.transform().SetPosition({1, 0, 30});
    auto& player = runner.AddComponent<ZuvoPlayerController>();
    player._myTransform = &runner.transform();

    // Applies the template's own default before Setup, the reverse of the order in Start. Both
    // orders must end in normal following.
    follow->SetCamControlValues(follow->_defaultCamSetup);
    follow->Setup(&player);
    ASSERT_NE(follow->_camera.Get(), nullptr);
    EXPECT_EQ(Camera::Main(tw.world), follow->_camera.Get());
    EXPECT_NE(follow->_handyCamAnim.Get(), nullptr);
    tw.Seconds(3);
    // The template's default puts the holder 6 above and 8 behind the runner, so z is 30 - 8 = 22.
    // The lerp node gets a wider tolerance because it only approaches that point.
    EXPECT_TRUE(Near(rig->transform().Position(), {1, 6, 22}));
    EXPECT_TRUE(Near(follow->_cameraLerpTransform->Position(), {1, 6, 22}, 1e-2f));
    const Vec3 view = follow->_camera->WorldToViewportPoint(runner.transform().Position());
    EXPECT_NEAR(view.x, 0.5f, 1e-3f);
    EXPECT_GT(view.y, 0.1f);
    EXPECT_LT(view.y, 0.5f) << "the runner is seen from above, in the lower half";
    // The layer settings are shared by the whole process, so they are reset for the tests that
    // follow.
    engine::Layers::ResetToDefaults();
}

// A knock post's stage event shakes the picture: the game view the brain shows carries the shake.
TEST(CameraRigTemplate, AStageShakeMovesTheGameViewAndSettlesBack) {
    test::TestWorld tw([] {
        engine::WorldConfig c;
        c.contentRoot = ZUVO_TEST_CONTENT;
        return c;
    }());
    ASSERT_TRUE(tw.world.assets().Open());
    GameObject* rig = tw.world.assets().InstantiateTemplate("CameraRig");
    ASSERT_NE(rig, nullptr);
    GameObject* view = tw.world.Find("GameCam");
    ASSERT_NE(view, nullptr);
    auto& post = tw.world.CreateObject("KnockPost").AddComponent<game::ShakeCamera>();
    post.myValue = 0.35f;
    post.ShakeCamMyValue();
    // A shake swings back and forth, so the end position says nothing about its strength. The
    // greatest offset over the 60 frames is kept instead.
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        tw.Frames(1);
        largest = std::max(largest, glm::length(view->transform().LocalPosition()));
    }
    EXPECT_GT(largest, 0.05f) << "the shake is not seen";
    // The comparison is exact: the view must end at its resting place, since even a small leftover
    // could add up over repeated shakes.
    EXPECT_EQ(view->transform().LocalPosition(), Vec3(0));
    engine::Layers::ResetToDefaults();
}

}  // namespace
