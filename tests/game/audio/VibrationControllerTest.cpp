#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/Haptics.h"
#include "engine/services/HapticsOutput.h"
#include "engine/services/Services.h"
#include "game/audio/Vibrate.h"
#include "game/audio/VibrationController.h"
#include "game/shell/ZuvoPrefab.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::HapticPreset;
using engine::HapticRequest;
using Kind = engine::HapticRequest::Kind;

// What a device would be doing: the requests it got and whether a continuous buzz is running.
class DeviceHaptics : public engine::HapticsOutput {
public:
    // The buzz state ignores durationSeconds: only a Stop request ends it here. Presets and
    // transients leave it unchanged, since they do not replace a running buzz in this model.
    void Play(const HapticRequest& r) override {
        played.push_back(r);
        if (r.kind == Kind::Continuous) buzzing = true;
        if (r.kind == Kind::Stop) buzzing = false;
    }
    std::vector<HapticRequest> played;
    bool buzzing = false;
};

class VibrationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        haptics().SetOutput(device);
        auto& obj = w.world.CreateObject("ZuvoPrefab");
        // Added before the ZuvoPrefab, so the controller already exists when the context looks for
        // it.
        controller = &obj.AddComponent<VibrationController>();
        obj.AddComponent<ZuvoPrefab>();
    }
    engine::Haptics& haptics() { return w.world.services().haptics(); }

    test::TestWorld w;
    std::shared_ptr<DeviceHaptics> device = std::make_shared<DeviceHaptics>();
    VibrationController* controller = nullptr;
};

// Fields that a kind does not use stay at their defaults, which lets the tests compare complete
// requests for equality.
HapticRequest Preset(HapticPreset p) {
    HapticRequest r;
    r.kind = Kind::Preset;
    r.preset = p;
    return r;
}
HapticRequest Pulse(Kind kind, float intensity, float sharpness, float duration = 0) {
    HapticRequest r;
    r.kind = kind;
    r.intensity = intensity;
    r.sharpness = sharpness;
    r.durationSeconds = duration;
    return r;
}

TEST_F(VibrationControllerTest, EachRequestKindReachesTheHapticsService) {
    controller->Vibrate(HapticPreset::SoftImpact);
    controller->Vibrate(HapticPreset::Warning);
    controller->Vibrate(0.5f, 0.05f);
    controller->Vibrate(1.0f, 0.5f, 1.0f);
    controller->StopContinuousHaptic();
    HapticRequest stop;
    stop.kind = Kind::Stop;
    const std::vector<HapticRequest> expected = {
        Preset(HapticPreset::SoftImpact), Preset(HapticPreset::Warning), Pulse(Kind::Transient, 0.5f, 0.05f),
        Pulse(Kind::Continuous, 1, 0.5f, 1), stop};
    // The service's own record and the device's list must match, which shows that requests are
    // passed on in order and unaltered.
    EXPECT_EQ(haptics().Requests(), expected);
    EXPECT_EQ(device->played, expected);
}

TEST_F(VibrationControllerTest, AFifteenSecondBuzzStopsAtOnceOnStop) {
    controller->Vibrate(0.4f, 0.4f, 15);
    // Only 2 of the 15 seconds pass, so the buzz can't have ended by running out.
    w.Seconds(2);
    ASSERT_TRUE(device->buzzing);
    controller->StopContinuousHaptic();
    EXPECT_FALSE(device->buzzing) << "stopped in the same call, not when the 15 s are up";
}

TEST_F(VibrationControllerTest, WithTheSwitchOffEveryRequestIsSilentButHarmless) {
    haptics().SetEnabled(false);
    // Cleared after the switch is turned off, so that only what the controller asks for from here
    // on is counted.
    device->played.clear();
    controller->Vibrate(HapticPreset::HeavyImpact);
    controller->Vibrate(0.75f, 0.2f);
    controller->Vibrate(0.3f, 0.3f, 15);
    controller->StopContinuousHaptic();
    w.Frames(2);
    EXPECT_TRUE(haptics().Requests().empty());
    EXPECT_TRUE(device->played.empty());

    haptics().SetEnabled(true);
    controller->Vibrate(HapticPreset::HeavyImpact);
    // Exactly one request arrives: those made while the switch was off are dropped, not kept and
    // played later.
    EXPECT_EQ(device->played, std::vector<HapticRequest>{Preset(HapticPreset::HeavyImpact)});
}

TEST_F(VibrationControllerTest, TheContextFindsItsController) {
    auto* context = w.world.FindFirst<ZuvoPrefab>(true);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->vibrationController.Get(), controller);
}

TEST_F(VibrationControllerTest, VibrateFindsTheControllerOrUsesTheGivenOne) {
    auto& obj = w.world.CreateObject("StageEvent");
    auto& v = obj.AddComponent<Vibrate>();
    v.myHapticType = HapticPreset::MediumImpact;
    v.VibrateMyHapticType();
    // The first use looks up the controller and remembers it in the component.
    EXPECT_EQ(v.vibrationController.Get(), controller);
    v.VibrateMe(HapticPreset::LightImpact);
    v.myHapticType = HapticPreset::None;
    v.VibrateMyHapticType();  // asks for nothing

    auto& other = w.world.CreateObject("Other").AddComponent<VibrationController>();
    v.SetupV(&other);
    // Both controllers feed the same service and device, so the recorded requests can't show which
    // one was used. Only this pointer check does.
    EXPECT_EQ(v.vibrationController.Get(), &other);
    v.VibrateMe(HapticPreset::Success);
    EXPECT_EQ(device->played,
              (std::vector<HapticRequest>{Preset(HapticPreset::MediumImpact),
                                          Preset(HapticPreset::LightImpact), Preset(HapticPreset::Success)}));
}

TEST(HapticPresets, ContentNamesFollowTheLibraryOrder) {
    const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                           "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    // The position in the list is the expected enum value: "LightImpact" is at index 4 and must
    // load as 4. Reordering the enum without the names, or the reverse, would make content play
    // the wrong preset.
    for (int i = 0; i < 10; ++i) {
        test::TestWorld w;
        auto roots =
            w.Build(std::string(R"({"name": "E", "components": [{"type": "Vibrate", "myHapticType": ")") +
                    names[i] + R"("}]})");
        ASSERT_EQ(roots.size(), 1u) << names[i];
        EXPECT_EQ(static_cast<int>(roots[0]->GetComponent<Vibrate>()->myHapticType), i) << names[i];
    }
}

}  // namespace
}  // namespace game
