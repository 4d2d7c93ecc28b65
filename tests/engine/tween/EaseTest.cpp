/*
 * Checks the easing curves, which map a time in 0..1 to a progress value, against a table of
 * midpoints. The same table is then compared with the enum's reflected names, so it must hold one
 * row for each name. A separate test checks the symmetry of the in-out curves away from the
 * midpoint.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // This may fall outside 0..1: the back and elastic curves undershoot or overshoot on purpose.
    float mid;  // value at t = 0.5
};

// Reference values at the midpoint, worked out by hand from the curve formulas.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289f},
    {Ease::OutSine, "OutSine", 0.70711f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, EndsAreExactAndMidpointsMatchTheCurves) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly because a formula alone can miss them: 2^(10 * (t - 1)),
        // the usual InExpo, gives 1/1024 at t = 0.
        EXPECT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_EQ(Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
        // Outside 0..1 the time is clamped.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1);
    }
}

TEST(EaseTest, InOutCurvesAreSymmetric) {
    // The second half mirrors the first: InOutQuad gives 0.02 at 0.1 and 0.98 at 0.9.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                   Ease::InOutBack, Ease::InOutBounce})
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(e, t), 1 - Evaluate(e, 1 - t), 1e-5f);
}

TEST(EaseTest, ContentNamesMatchTheValues) {
    const EnumInfo* info = TypeRegistry::Get().FindEnum(typeid(Ease));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->names.size(), std::size(kCases));
    // The enum value is used as the index, so the names must be registered in the order of the
    // enum values.
    for (const auto& c : kCases) EXPECT_EQ(info->names[static_cast<size_t>(c.ease)], c.name);
}

}  // namespace
