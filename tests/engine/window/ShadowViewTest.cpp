/*
 * Checks the light's view and projection that FitShadowView makes for several camera and sun
 * poses. Each test fits a view through Fit, then projects world points with InMap and judges where
 * they land. One test asks that the visible volume and its casters stay inside the map, the other
 * that the map moves in texel steps as the camera drifts.
 */
#include "engine/window/ShadowView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Types.h"

namespace engine {
namespace {

struct Pose {
    const char* name;
    Vec3 eye;
    Vec3 euler;  // of the camera, degrees
    // Turns +Z into the direction the light travels, so subtracting that direction from a point
    // moves it towards the sun.
    Vec3 sunEuler;
};

void PrintTo(const Pose& p, std::ostream* os) { *os << p.name; }

class ShadowViewFit : public ::testing::TestWithParam<Pose> {
protected:
    // The eye is a parameter while the rotation comes from the pose, so a test can slide the
    // camera without turning it.
    ShadowView Fit(const Vec3& eye) const {
        const Pose& p = GetParam();
        const Quat r = EulerDegrees(p.euler);
        const Vec3 sun = EulerDegrees(p.sunEuler) * Vec3(0, 0, 1);
        return FitShadowView(eye, r * Vec3(0, 0, 1), r * Vec3(1, 0, 0), r * Vec3(0, 1, 0), kFov, kAspect, 0, 0.3f,
                             kDistance, sun, kShadowMapSize);
    }
    // Returns map coordinates, in which -1 to 1 on each axis is inside.
    static Vec3 InMap(const ShadowView& v, const Vec3& p) {
        const Vec4 c = v.viewProjection * Vec4(p, 1);
        return Vec3(c) / c.w;
    }
    static constexpr float kFov = 60, kAspect = 1080.0f / 1920.0f, kDistance = 35;
};

// Everything the camera sees out to the shadow distance lies in the map, and so do casters up
// to the reach towards the sun.
TEST_P(ShadowViewFit, HoldsTheViewWithinTheDistanceAndTheCastersTowardsTheSun) {
    const Pose& p = GetParam();
    const ShadowView v = Fit(p.eye);
    const Quat r = EulerDegrees(p.euler);
    const Vec3 sun = EulerDegrees(p.sunEuler) * Vec3(0, 0, 1);
    const float tanHalf = std::tan(glm::radians(kFov / 2));
    for (float z : {0.5f, 10.0f, kDistance * 0.99f})
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f}) {
                // With sx and sy at -1 or 1 the point lies on the edge of the view. At z = 10 the
                // half height is 10 * tan(30°), about 5.77, and the half width about 3.25.
                const Vec3 seen = p.eye + r * Vec3(sx * tanHalf * z * kAspect, sy * tanHalf * z, z);
                for (const Vec3& point : {seen, seen - sun * (kShadowCasterReach * 0.9f)}) {
                    const Vec3 m = InMap(v, point);
                    // Measures only the overshoot: coordinates within the range give 0, while an x
                    // of 1.02 gives 0.02 and fails.
                    EXPECT_LE(glm::length(glm::max(glm::abs(m) - Vec3(1), Vec3(0))), 1e-4f)
                        << "(" << point.x << ", " << point.y << ", " << point.z << ") maps to " << m.x << ", " << m.y
                        << ", " << m.z;
                }
            }
}

// A camera drifting by less than a texel moves the map in whole texels or not at all, so shadow
// edges do not crawl as the runner is followed.
TEST_P(ShadowViewFit, MovesInWholeTexels) {
    const Pose& p = GetParam();
    const ShadowView first = Fit(p.eye);
    // A fixed world point, so any change in its map position comes from the map moving.
    const Vec3 mark = p.eye + Vec3(1, -2, 9);
    const Vec3 at = InMap(first, mark);
    for (int step = 1; step <= 40; ++step) {
        const ShadowView moved = Fit(p.eye + Vec3(0.013f, 0.002f, 0.031f) * static_cast<float>(step));
        // The scale must hold first, or the shifts below could not be counted in texels.
        ASSERT_NEAR(moved.texelSize, first.texelSize, 1e-5f);
        const Vec3 now = InMap(moved, mark);
        for (int axis = 0; axis < 2; ++axis) {
            // The map spans 2 units over kShadowMapSize texels, so a shift of 2 / kShadowMapSize
            // counts as one.
            const float texels = (now[axis] - at[axis]) * kShadowMapSize / 2;
            EXPECT_NEAR(texels, std::round(texels), 0.02f) << "step " << step << ", axis " << axis;
        }
    }
}

// SunOverhead points the light straight down, parallel to the world's vertical, where a basis
// built from that axis alone would collapse.
INSTANTIATE_TEST_SUITE_P(Poses, ShadowViewFit,
                         ::testing::Values(Pose{"RunnerFollow", {0, 6, -8}, {28, 0, 0}, {50, -35, 0}},
                                           Pose{"LookingDown", {4, 20, 3}, {85, 10, 0}, {50, -35, 0}},
                                           Pose{"SunOverhead", {-3, 9, 40}, {35, 120, 0}, {90, 0, 0}},
                                           Pose{"LowSun", {0, 6, -8}, {28, 0, 0}, {12, 160, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
