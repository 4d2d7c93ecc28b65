/*
 * Tests of how haptic requests become controller rumble. PlanRumble turns a request into strengths
 * for a low and a high motor and a length in milliseconds, and needs no hardware.
 * ControllerHaptics is then put behind Haptics with no controller connected, to show that requests
 * are kept but not played.
 */
#include <gtest/gtest.h>

#include "engine/services/Haptics.h"
#include "engine/window/Controllers.h"

namespace engine {
namespace {

TEST(Rumble, RequestsBecomeMotorStrengthsAndLengths) {
    // The 0.8 is the strength and the 1 after it sends it all to the high motor. The request's own
    // length is 0, so the plan has to supply one.
    HapticRequest sharp{HapticRequest::Kind::Transient, HapticPreset::None, 0.8f, 1, 0};
    RumblePlan p = PlanRumble(sharp);
    EXPECT_FLOAT_EQ(p.high, 0.8f);  // a sharp tap on the small, quick motor
    EXPECT_FLOAT_EQ(p.low, 0);
    EXPECT_GT(p.milliseconds, 0u);

    // The opposite mix: 0 in place of the 1 puts the full strength on the low motor, and 1.5
    // seconds become 1500 milliseconds.
    HapticRequest buzz{HapticRequest::Kind::Continuous, HapticPreset::None, 1, 0, 1.5f};
    p = PlanRumble(buzz);
    EXPECT_FLOAT_EQ(p.low, 1);
    EXPECT_EQ(p.milliseconds, 1500u);

    EXPECT_EQ(PlanRumble({HapticRequest::Kind::Stop}).milliseconds, 0u);
    for (HapticPreset preset :
         {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning, HapticPreset::Failure,
          HapticPreset::LightImpact, HapticPreset::MediumImpact, HapticPreset::HeavyImpact,
          HapticPreset::RigidImpact, HapticPreset::SoftImpact}) {
        p = PlanRumble({HapticRequest::Kind::Preset, preset});
        EXPECT_GT(p.milliseconds, 0u) << static_cast<int>(preset);
        // The sum is checked because a preset may use either motor; what counts is that it can be
        // felt.
        EXPECT_GT(p.low + p.high, 0) << static_cast<int>(preset);
    }
    // Heavier impacts rumble harder.
    EXPECT_GT(PlanRumble({HapticRequest::Kind::Preset, HapticPreset::HeavyImpact}).low,
              PlanRumble({HapticRequest::Kind::Preset, HapticPreset::LightImpact}).low);
}

TEST(Rumble, WithoutAControllerRequestsAreOnlyRecorded) {
    Controllers none;
    auto output = std::make_shared<ControllerHaptics>(none);
    Haptics haptics;
    haptics.SetOutput(output);
    haptics.Preset(HapticPreset::Success);
    haptics.Transient(1, 1);
    EXPECT_EQ(haptics.Requests().size(), 2u);
    // Haptics keeps its own list of requests, so the two calls are recorded there even though the
    // output found nothing to play them on.
    EXPECT_EQ(output->Played(), 0);
    EXPECT_EQ(none.LeftStick(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
