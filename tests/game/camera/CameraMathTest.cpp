/*
 * Checks the two blending helpers behind the camera's motion against results worked out by hand.
 * SlerpVector runs over a table of cases, then as a repeated smoother, then on opposite vectors,
 * where no turning plane is given. NlerpRotation is judged by where it sends the forward axis,
 * because a quaternion and its negative are the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "game/camera/CameraMath.h"

using engine::Quat;
using engine::Vec3;
using game::NlerpRotation;
using game::SlerpVector;

namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    // The tolerance applies to each component on its own, so two points may lie up to about 1.7
    // times eps apart and still pass.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

struct SlerpCase {
    const char* what;
    Vec3 a, b;
    float t;
    Vec3 expected;
};

TEST(SlerpVector, TurnsTheDirectionAndLerpsTheLength) {
    // Sine and cosine of 45 degrees: halfway from x to y at length 1.5 is (1.5h, 1.5h, 0), about
    // 1.06 on each axis.
    const float h = std::sqrt(0.5f);
    const SlerpCase cases[] = {
        {"start", {1, 0, 0}, {0, 2, 0}, 0, {1, 0, 0}},
        {"end", {1, 0, 0}, {0, 2, 0}, 1, {0, 2, 0}},
        {"half a right angle, lengths 1 and 2", {1, 0, 0}, {0, 2, 0}, 0.5f, {1.5f * h, 1.5f * h, 0}},
        {"same direction only changes length", {0, 0, 2}, {0, 0, 6}, 0.25f, {0, 0, 3}},
        {"zero start falls back to a straight line", {0, 0, 0}, {4, 0, 0}, 0.5f, {2, 0, 0}},
        {"zero end falls back to a straight line", {0, 3, 0}, {0, 0, 0}, 1.0f / 3, {0, 2, 0}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(SlerpVector(c.a, c.b, c.t), c.expected)) << c.what;
}

TEST(SlerpVector, RepeatedSmoothingSettlesOnANearbyTarget) {
    // A camera node a few centimetres off its target, ten metres out: every step must close the
    // gap, down to float precision, instead of stalling at the resolution of acos near 1.
    const Vec3 target(10, 5, -3);
    Vec3 at = target + Vec3(0.004f, -0.003f, 0.002f);
    // Each step leaves about 0.9 of the gap. After 200 steps the starting 5 mm would be far below
    // float precision, so only rounding error may remain.
    for (int i = 0; i < 200; ++i) at = SlerpVector(at, target, 0.1f);
    EXPECT_TRUE(Near(at, target, 2e-5f));
}

TEST(SlerpVector, OppositeVectorsTurnThroughAPerpendicular) {
    // Two axes and an oblique vector: a perpendicular built from one fixed helper axis would break
    // down for an input parallel to it.
    for (const Vec3 a : {Vec3(2, 0, 0), Vec3(0, 0, -3), Vec3(0.6f, 0.8f, 0)}) {
        const Vec3 mid = SlerpVector(a, -a, 0.5f);
        EXPECT_NEAR(glm::length(mid), glm::length(a), 1e-4f);
        EXPECT_NEAR(glm::dot(mid, a), 0, 1e-4f) << "halfway is a quarter turn";
        EXPECT_TRUE(Near(SlerpVector(a, -a, 1), -a));
    }
}

TEST(NlerpRotation, TakesTheShorterWayAndStaysUnit) {
    const Quat a = engine::EulerDegrees({0, 10, 0});
    const Quat b = engine::EulerDegrees({0, 50, 0});
    // -b is the same rotation; blending toward it must not swing the long way round.
    for (const Quat target : {b, -b}) {
        const Quat q = NlerpRotation(a, target, 0.5f);
        EXPECT_NEAR(glm::length(q), 1, 1e-5f);
        EXPECT_TRUE(Near(q * Vec3(0, 0, 1), engine::EulerDegrees({0, 30, 0}) * Vec3(0, 0, 1)));
    }
    EXPECT_TRUE(Near(NlerpRotation(a, b, 1) * Vec3(0, 0, 1), b * Vec3(0, 0, 1)));
}

}  // namespace
