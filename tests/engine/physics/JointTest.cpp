/*
 * Runs short simulations and watches where a jointed object goes: a ball swinging from a pivot,
 * and a rod held at its top end. Both tests play one scene twice with a single setting changed.
 * The passes share the fixture's world, so each one destroys its objects and steps once more
 * before the next builds them again.
 */
#include "engine/physics/Joint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Vec3;

class JointTest : public test::PhysicsTest {
protected:
    // A ball hanging 2 to the side of a pivot at (0, 5, 0), to swing down.
    engine::Joint& Pendulum(bool toWorld) {
        auto& bob = Ball("Bob", {2, 5, 0}, 0.2f);
        Body(bob);
        auto& joint = bob.AddComponent<engine::Joint>();
        // The anchor is an offset from the ball: (2, 5, 0) + (-2, 0, 0) gives the pivot (0, 5, 0).
        joint.anchor = {-2, 0, 0};
        if (!toWorld) {
            auto& pivot = Box("Pivot", {0, 5, 0}, Vec3(0.2f));
            joint.connectedBody = &Body(pivot, true);
        }
        return joint;
    }
    float Reach() { return glm::length(world.Find("Bob")->transform().Position() - Vec3(0, 5, 0)); }
};

TEST_F(JointTest, APendulumKeepsItsLengthWhileItSwings) {
    for (bool toWorld : {false, true}) {
        SCOPED_TRACE(toWorld ? "held to the world" : "held to a body");
        auto& joint = Pendulum(toWorld);
        Steps(1);
        EXPECT_TRUE(joint.IsConnected());
        float lowest = 5;
        for (int i = 0; i < 50; ++i) {
            Steps();
            EXPECT_NEAR(Reach(), 2, 0.05f);
            lowest = std::min(lowest, world.Find("Bob")->transform().Position().y);
        }
        EXPECT_LT(lowest, 3.2f);  // it swung down to near the bottom

        // Let go: from now on it falls away.
        joint.SetEnabled(false);
        EXPECT_FALSE(joint.IsConnected());
        Steps(40);
        EXPECT_GT(Reach(), 3);

        for (auto* name : {"Bob", "Pivot"})
            if (auto* go = world.Find(name)) world.Destroy(*go);
        // Destruction waits for the end of a frame; without this step the next pass could find the
        // old Bob by name.
        Steps();
    }
}

TEST_F(JointTest, ASwingLimitHoldsARodNearItsRestAngle) {
    // 180 is the control: the same push must tilt the rod past 60 degrees, or staying under 28
    // would prove nothing about the limit of 20.
    for (float limit : {180.0f, 20.0f}) {
        SCOPED_TRACE(limit);
        auto& rod = Object("Rod", {0, 4, 0});
        auto& capsule = rod.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.1f;
        capsule.height = 2;
        auto& rb = Body(rod);
        auto& joint = rod.AddComponent<engine::Joint>();
        joint.anchor = {0, 1, 0};  // the top end, held to the world
        joint.axis = {0, -1, 0};
        joint.swingLimit = limit;
        Steps();
        rb.velocity = {5, 0, 0};
        float steepest = 0;
        for (int i = 0; i < 60; ++i) {
            Steps();
            const Vec3 up = rod.transform().Up();
            // The y of a unit up vector is the cosine of the tilt; the clamp stops rounding just
            // past 1 from making acos return NaN.
            steepest = std::max(steepest, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
        }
        if (limit < 180)
            EXPECT_LT(steepest, limit + 8);
        else
            EXPECT_GT(steepest, 60);
        world.Destroy(rod);
        Steps();
    }
}

}  // namespace
