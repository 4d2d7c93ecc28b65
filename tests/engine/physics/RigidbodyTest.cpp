/*
 * Simulates small scenes and compares poses and velocities with values worked out by hand. Tests
 * set fields or queue forces on a body, step the world a known number of times, then read the
 * results from the transform and the body, since the simulation writes both back. Free fall is the
 * common yardstick: several tests predict heights with the same formula, which depends on the
 * fixed step and on gravity of 9.81. Others use rays to confirm that the colliders moved along
 * with the transforms.
 */
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::Vec3;

class RigidbodyTest : public test::PhysicsTest {};

// Semi-implicit Euler: after n steps of dt the fall is g dt^2 n (n + 1) / 2.
float FallAfter(int steps) {
    const float dt = engine::Time::kFixedDeltaTime;
    // With dt = 0.02, 50 steps give 9.81 * 0.0004 * 1275 = 5.003, a little more than the 4.905 of
    // the exact parabola, so the step count matters and not just the elapsed time.
    return 9.81f * dt * dt * static_cast<float>(steps * (steps + 1)) / 2;
}

TEST_F(RigidbodyTest, DynamicBodyFallsAndWritesItsPoseAndVelocityBack) {
    auto& ball = Ball("Ball", {0, 10, 0});
    auto& rb = Body(ball);
    Steps(50);
    EXPECT_NEAR(ball.transform().Position().y, 10 - FallAfter(50), 1e-3f);
    EXPECT_NEAR(rb.velocity.y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(rb.velocity.x, 0);
}

// Each body falls about 1.275 in 25 steps. If a child's world pose were written before its
// parent's, the parent's later move would carry the child down a second time, to about 2.55.
TEST_F(RigidbodyTest, ChildBodiesAreWrittenAfterTheirParents) {
    auto& parent = Ball("Parent", {0, 10, 0});
    Body(parent);
    auto& child = Ball("Child", {3, 10, 0}, 0.5f, false, &parent);
    Body(child);
    Steps(25);
    // Both fell the same; the child's world pose was not dragged twice by its parent.
    EXPECT_NEAR(parent.transform().Position().y, 10 - FallAfter(25), 1e-3f);
    EXPECT_NEAR(child.transform().Position().y, 10 - FallAfter(25), 1e-3f);
    EXPECT_NEAR(child.transform().Position().x, 3, 1e-4f);
}

TEST_F(RigidbodyTest, DynamicBodyComesToRestOnTheGround) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = Box("Crate", {0, 3, 0}, Vec3(1));
    auto& rb = Body(crate);
    // The drop of 2.5 takes roughly 36 steps, so most of the 150 are left for settling. The
    // ground's top is at y = 0, which puts the resting centre at half the crate's height.
    Steps(150);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb.velocity.y, 0, 0.05f);
}

// The simulation's broadphase is a table replaced by a larger one when it fills: a body falling
// meanwhile still lands, and one without gravity still floats.
TEST_F(RigidbodyTest, BodiesKeepTheirGroundAndGravityWhenTheBroadphaseGrows) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = Box("Crate", {0, 3, 0}, Vec3(1));
    Body(crate);
    auto& balloon = Ball("Balloon", {5, 3, 0});
    Body(balloon).useGravity = false;
    // After 10 steps the crate has fallen only about 0.2, so it is still in the air when the walls
    // arrive. They start at x = 100, too far away to touch anything here.
    Steps(10);
    for (int i = 0; i < 1500; ++i) Box("Wall" + std::to_string(i), {100.0f + 2.0f * static_cast<float>(i), 0, 0}, Vec3(1));
    Steps(140);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(balloon.transform().Position().y, 3, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndReportsTheMotion) {
    auto& lift = Box("Lift", {0, 5, 0}, Vec3(1));
    auto& rb = Body(lift, true);
    Steps(10);
    EXPECT_EQ(lift.transform().Position(), Vec3(0, 5, 0));  // gravity does not move it

    lift.transform().SetPosition({3, 5, 0});
    Steps();
    // A kinematic body's velocity is derived from how far its transform moved during the step: 3 /
    // 0.02 = 150.
    EXPECT_NEAR(rb.velocity.x, 3 / engine::Time::kFixedDeltaTime, 1e-2f);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({3, 10, 0}, {0, -1, 0}, 20, engine::Layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Lift");
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyCarriesADynamicOneItPushes) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& pusher = Box("Pusher", {-2, 0.75f, 0}, {1, 1.5f, 3});
    Body(pusher, true);
    auto& crate = Box("Crate", {0, 0.5f, 0}, Vec3(1));
    Body(crate);
    Steps(10);
    // The pusher's front starts 1.0 short of the crate's back face, so the first 20 moves of 0.05
    // only close the gap and the other 30 push. The front ends at 1.0, which puts the crate's
    // centre near 1.5 or beyond; 1.4 leaves room for slight penetration.
    for (int i = 0; i < 50; ++i) {
        pusher.transform().Translate({0.05f, 0, 0}, true);
        Steps();
    }
    // The pusher's front moved from -1.5 to 1.0; the crate is ahead of it.
    EXPECT_GT(crate.transform().Position().x, 1.4f);
}

TEST_F(RigidbodyTest, CodeThatMovesADynamicBodysTransformTeleportsIt) {
    auto& ball = Ball("Ball", {0, 10, 0});
    auto& rb = Body(ball);
    // Without gravity or velocity nothing adds to the new position during the step, which is why
    // the comparisons below can be exact.
    rb.useGravity = false;
    Steps(3);
    ball.transform().SetPosition({5, 1, 0});
    Steps();
    EXPECT_EQ(ball.transform().Position(), Vec3(5, 1, 0));
    // On a dynamic body this also arrives in full within one step.
    rb.MovePosition({-5, 2, 0});
    Steps();
    EXPECT_EQ(ball.transform().Position(), Vec3(-5, 2, 0));
}

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vec3 expectedMotion;  // 1 where the body moves along x, y, z
    bool turns;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.name;
}

class FreezeTest : public test::PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHoldAgainstGravityVelocityAndTorque) {
    const FreezeCase& c = GetParam();
    auto& crate = Box("Crate", {0, 10, 0}, Vec3(1));
    auto& rb = Body(crate);
    rb.constraints = c.constraints;
    // Over 20 steps x moves 0.8, z moves 1.2 and gravity pulls y down about 0.82, so each axis
    // left free clears the 0.5 threshold. Velocity is given only to x and z because gravity
    // already drives y.
    rb.velocity = {2, 0, 3};
    rb.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Steps(20);
    const Vec3 moved = crate.transform().Position() - Vec3(0, 10, 0);
    for (int axis = 0; axis < 3; ++axis) {
        if (c.expectedMotion[axis] != 0)
            EXPECT_GT(std::abs(moved[axis]), 0.5f) << "axis " << axis;
        else
            EXPECT_NEAR(moved[axis], 0, 1e-5f) << "axis " << axis;
    }
    // The crate starts unrotated, so the angle of its rotation is the whole turn.
    const float turned = glm::angle(crate.transform().Rotation());
    if (c.turns)
        EXPECT_GT(turned, 0.5f);
    else
        EXPECT_NEAR(turned, 0, 1e-3f);
}

// The last argument turns each case name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, FreezeTest,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, {1, 1, 1}, true},
                      FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, {1, 0, 1}, true},
                      FreezeCase{
                          "PositionXZ",
                          RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                          {0, 1, 0},
                          true},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, {1, 1, 1}, false},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on 2 kg
};

TEST_F(RigidbodyTest, ForceModesDifferByMassAndTime) {
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step. For 10
    // units on 2 kg with a step of 0.02 that gives 0.1, 0.2, 5 and 10.
    const ModeCase cases[] = {
        {ForceMode::Force, 10.0f / 2 * engine::Time::kFixedDeltaTime},
        {ForceMode::Acceleration, 10.0f * engine::Time::kFixedDeltaTime},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    std::vector<engine::Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The balls stand 5 apart so that none touches another and disturbs its speed.
        auto& rb = Body(Ball("B" + std::to_string(i), {static_cast<float>(i) * 5, 0, 0}));
        rb.mass = 2;
        rb.useGravity = false;
        rb.AddForce({10, 0, 0}, cases[i].mode);
        bodies.push_back(&rb);
    }
    Steps();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bodies[i]->velocity.x, cases[i].expectedSpeed, 1e-4f)
            << "mode " << static_cast<int>(cases[i].mode);
    // A force lasts one step; the next step adds nothing more.
    Steps();
    EXPECT_NEAR(bodies[0]->velocity.x, cases[0].expectedSpeed, 1e-4f);
}

TEST_F(RigidbodyTest, DragDividesVelocityByOnePlusDragTimesStep) {
    auto& rb = Body(Ball("Ball", {0, 0, 0}));
    rb.useGravity = false;
    rb.drag = 5;
    rb.velocity = {10, 0, 0};
    Steps();
    // 10 / (1 + 5 * 0.02) = 9.0909. Multiplying by 1 - drag * step instead would give 9 and fail;
    // the division also keeps the sign of the velocity however large the drag is.
    EXPECT_NEAR(rb.velocity.x, 10 / (1 + 5 * engine::Time::kFixedDeltaTime), 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForces) {
    auto& ball = Ball("Ball", {0, 0, 0});
    auto& rb = Body(ball, true);
    // Even an impulse must leave no trace: neither the position nor the reported velocity may
    // change.
    rb.AddForce({100, 0, 0}, ForceMode::Impulse);
    Steps(2);
    EXPECT_EQ(ball.transform().Position(), Vec3(0));
    EXPECT_EQ(rb.velocity, Vec3(0));
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyAndStopsAtItsRadius) {
    const float distances[] = {1, 3, 5};
    std::vector<engine::Rigidbody*> bodies;
    for (float d : distances) {
        auto& rb = Body(Ball("B", {d, 0, 0}, 0.1f));
        rb.useGravity = false;
        rb.AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
        bodies.push_back(&rb);
    }
    // Lifted: the centre counts as 2 lower for the direction, not for the distance.
    auto& lifted = Body(Ball("Lifted", {0, 0, 2}, 0.1f));
    lifted.useGravity = false;
    // The distance is 2, so the speed is 10 * (1 - 2 / 4) = 5. The direction runs from (0, -2, 0)
    // to (0, 0, 2), which makes y and z equal at about 3.54 each.
    lifted.AddExplosionForce(10, {0, 0, 0}, 4, 2, ForceMode::VelocityChange);
    Steps();
    EXPECT_NEAR(bodies[0]->velocity.x, 7.5f, 1e-4f);
    EXPECT_NEAR(bodies[1]->velocity.x, 2.5f, 1e-4f);
    EXPECT_EQ(bodies[2]->velocity, Vec3(0));
    EXPECT_NEAR(glm::length(lifted.velocity), 5, 1e-4f);
    EXPECT_NEAR(lifted.velocity.y, lifted.velocity.z, 1e-4f);
    EXPECT_GT(lifted.velocity.y, 0);
}

TEST_F(RigidbodyTest, AddingABodyTurnsStaticCollidersBelowIntoOneCompound) {
    auto& cart = Object("Cart", {0, 5, 0});
    Box("Left", {-1, 5, 0}, Vec3(1), false, &cart);
    Box("Right", {1, 5, 0}, Vec3(1), false, &cart);
    // This step registers the boxes as static colliders first, so adding the body afterwards has
    // to convert existing ones.
    Steps();
    EXPECT_EQ(cart.GetComponentInChildren<engine::Collider>()->AttachedRigidbody(), nullptr);

    auto& rb = Body(cart);
    Steps(25);
    for (auto* c : cart.GetComponentsInChildren<engine::Collider>()) EXPECT_EQ(c->AttachedRigidbody(), &rb);
    const float y = 5 - FallAfter(25);
    engine::RaycastHit hit;
    // The ray at x = 1 comes down on the right box alone. Its top is half a unit above the cart's
    // height, which is about 3.725 after 25 steps.
    ASSERT_TRUE(physics.Raycast({1, 10, 0}, {0, -1, 0}, 20, engine::Layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Right");
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);

    // Without the body the colliders stay where they fell, static again.
    rb.SetEnabled(false);
    Steps(10);
    EXPECT_NEAR(cart.transform().Position().y, y, 1e-4f);
    ASSERT_TRUE(physics.Raycast({-1, 10, 0}, {0, -1, 0}, 20, engine::Layers::kAllLayers, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, IgnoredPairsPassThroughEachOther) {
    auto& low = Box("Low", {0, 0, 0}, Vec3(1));
    auto& lowBody = Body(low, true);
    auto& high = Box("High", {0, 3, 0}, Vec3(1));
    auto& highBody = Body(high);
    // The pair is named by bodies, not by single colliders. Without this call High would stop on
    // Low at y = 1; falling freely for 50 steps takes it to about -2.
    physics.IgnoreCollision(lowBody, highBody);
    Steps(50);
    EXPECT_LT(high.transform().Position().y, -1);
}

}  // namespace
