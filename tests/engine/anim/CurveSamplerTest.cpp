/*
 * Checks that CurveSampler gives exactly the same bits as evaluating the curve directly. Each case
 * describes one curve, and a single sampler is asked for a long list of times running forwards,
 * backwards and in jumps. Anything it carries over from one call to the next is therefore put to
 * the test. Rotations are compared as quaternions and other properties as vectors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/CurveSampler.h"

using namespace engine;

namespace {

// One curve to test. The label also becomes the test's name, so it must be unique and made of
// letters and digits.
struct SamplerCase {
    const char* label;
    CurveProperty property;
    bool step;
    std::vector<AnimationKey> keys;
};

// GoogleTest finds this overload by itself and prints the label for a case in place of its raw
// bytes.
void PrintTo(const SamplerCase& c, std::ostream* os) {
    *os << c.label;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Comparing memory is stricter than ==, which treats -0.0 and 0.0 as equal. It suits only
    // types without padding, whose bytes would be undefined.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Forward play at 60 fps past the end, backward play, jumps and the key times themselves.
std::vector<float> PlayTimes(const std::vector<AnimationKey>& keys) {
    std::vector<float> times;
    // Starts before time 0 and runs to 79 / 60, about 1.32, so both ends of the curves are
    // overrun.
    for (int i = -5; i < 80; ++i) times.push_back(static_cast<float>(i) / 60);
    for (int i = 80; i > -5; i -= 7) times.push_back(static_cast<float>(i) / 60);
    for (const auto& k : keys) {
        times.push_back(k.time);
        // The closest float below a key still belongs to the segment before it, which catches a
        // segment chosen one key too early or too late.
        times.push_back(std::nextafter(k.time, -1.0f));
    }
    // Unordered jumps, two of them far outside the keys, for a sampler that might expect the next
    // time to be near the last.
    times.insert(times.end(), {0.9f, 0.01f, 1.0f, 0.31f, 100.0f, -3.0f, 0.5f});
    return times;
}

class CurveSamplerTest : public ::testing::TestWithParam<SamplerCase> {};

// Poses must not move at all against sampling the long way, or recorded runs would drift.
TEST_P(CurveSamplerTest, SamplesEqualTheCurveBitForBitInAnyPlayOrder) {
    AnimationCurve curve;
    curve.property = GetParam().property;
    curve.step = GetParam().step;
    curve.keys = GetParam().keys;
    // Built once, after the curve is complete, and kept for all times. A new sampler per time
    // would hide errors that depend on the previous call.
    CurveSampler sampler(curve);
    for (const float t : PlayTimes(curve.keys)) {
        CurveSample got;
        sampler.Sample(t, got);
        const Vec3 want = curve.Evaluate(t);
        // Evaluate returns a rotation as angles in degrees, while the sampler gives a quaternion,
        // so the expected value is converted first.
        if (curve.property == CurveProperty::Rotation)
            EXPECT_TRUE(SameBits(got.q, EulerDegrees(want))) << "at t = " << t;
        else
            EXPECT_TRUE(SameBits(got.v, want)) << "at t = " << t;
    }
}

// The curves are picked for places where a shortcut could change bits: axes that stay constant in
// a segment, negative zeros, turns beyond 360 degrees, and two keys at one time. One key and no
// keys cover curves without a segment to blend in.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveSamplerTest,
    ::testing::Values(
        SamplerCase{
            "OneAxisTurns",
            CurveProperty::Rotation,
            false,
            {{0, Vec3(-38, 0, 0)}, {0.15f, Vec3(0)}, {0.3f, Vec3(38, 0, 0)}, {0.6f, Vec3(-38, 0, 0)}}},
        SamplerCase{"SomeAxesHeldPerSegment",
                    CurveProperty::Rotation,
                    false,
                    {{0, Vec3(34.2f, 0, 8)}, {0.3f, Vec3(-34.2f, 15, 8)}, {0.6f, Vec3(-34.2f, 15, -8)}}},
        SamplerCase{"EveryAxisTurnsPastAFullTurn",
                    CurveProperty::Rotation,
                    false,
                    {{0, Vec3(0)}, {1, Vec3(400, -190, 725)}}},
        SamplerCase{"HeldRotation",
                    CurveProperty::Rotation,
                    false,
                    {{0, Vec3(-12, 0, 7)}, {0.25f, Vec3(-12, 0, 7)}, {0.5f, Vec3(-12, 0, 7)}}},
        SamplerCase{"NegativeZeroAngles",
                    CurveProperty::Rotation,
                    false,
                    {{0, Vec3(-0.0f, 0, 5)}, {0.5f, Vec3(-0.0f, 0, 5)}, {1, Vec3(0.0f, -0.0f, 5)}}},
        SamplerCase{"SteppedRotation",
                    CurveProperty::Rotation,
                    true,
                    {{0, Vec3(0)}, {0.4f, Vec3(0, 90, 0)}, {0.8f, Vec3(45, 90, 0)}}},
        SamplerCase{"NegativeZeroHeldPosition",
                    CurveProperty::Position,
                    false,
                    {{0, Vec3(-0.0f, 1, 0)}, {1, Vec3(-0.0f, 1, 0)}}},
        SamplerCase{"Position",
                    CurveProperty::Position,
                    false,
                    {{0, Vec3(0, 0.93f, 0)}, {0.15f, Vec3(0, 1, 0)}, {0.3f, Vec3(0, 0.93f, 0)}}},
        SamplerCase{"HeldScale",
                    CurveProperty::Scale,
                    false,
                    {{0, Vec3(1.5f, 1.6f, 0.45f)}, {0.5f, Vec3(1.5f, 1.6f, 0.45f)}}},
        SamplerCase{"ActiveAlwaysSteps",
                    CurveProperty::Active,
                    false,
                    {{0, Vec3(0)}, {0.5f, Vec3(1, 0, 0)}, {0.9f, Vec3(0)}}},
        SamplerCase{"TwoKeysAtOneTime",
                    CurveProperty::Rotation,
                    false,
                    {{0, Vec3(0)}, {0.5f, Vec3(0, 30, 0)}, {0.5f, Vec3(0, 60, 0)}, {1, Vec3(0, 90, 0)}}},
        SamplerCase{"OneKey", CurveProperty::Rotation, false, {{0.3f, Vec3(-0.0f, 20, 0)}}},
        SamplerCase{"NoKeys", CurveProperty::Rotation, false, {}}),
    [](const ::testing::TestParamInfo<SamplerCase>& info) { return std::string(info.param.label); });

}  // namespace
