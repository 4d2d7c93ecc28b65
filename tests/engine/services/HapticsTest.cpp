/*
 * Checks the haptics service from two sides: the history it keeps in Requests() and what it sends
 * on to an attached output. RecordingOutput stores what it is told to play, and Make and
 * MakePreset build the requests to compare with. The tests cover order, the history limit,
 * clamping and switching off, and then the names that reflection gives the presets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/services/Haptics.h"

using engine::HapticPreset;
using engine::HapticRequest;
using engine::Haptics;

namespace {

using Kind = HapticRequest::Kind;

// Tells what was sent to the output apart from what was merely kept in the history; the two differ
// when haptics are switched off.
class RecordingOutput : public engine::HapticsOutput {
public:
    void Play(const HapticRequest& request) override { played.push_back(request); }
    std::vector<HapticRequest> played;
};

// Arguments left out are zero, so a Transient is expected to carry no duration and a Stop no
// values at all.
HapticRequest Make(Kind kind, float intensity = 0, float sharpness = 0, float duration = 0) {
    HapticRequest r;
    r.kind = kind;
    r.intensity = intensity;
    r.sharpness = sharpness;
    r.durationSeconds = duration;
    return r;
}

// kind keeps its default, so that default has to be the kind preset requests use.
HapticRequest MakePreset(HapticPreset preset) {
    HapticRequest r;
    r.preset = preset;
    return r;
}

TEST(HapticsTest, RecordsRequestsInOrderAndPassesThemToTheOutput) {
    Haptics haptics;
    auto output = std::make_shared<RecordingOutput>();
    haptics.SetOutput(output);

    haptics.Preset(HapticPreset::Success);
    haptics.Preset(HapticPreset::None);  // asks for nothing
    haptics.Transient(0.5f, 0.25f);
    haptics.Continuous(1, 0, 0.75f);
    haptics.Stop();

    const std::vector<HapticRequest> expected = {MakePreset(HapticPreset::Success),
                                                 Make(Kind::Transient, 0.5f, 0.25f),
                                                 Make(Kind::Continuous, 1, 0, 0.75f), Make(Kind::Stop)};
    EXPECT_EQ(haptics.Requests(), expected);
    EXPECT_EQ(output->played, expected);
}

TEST(HapticsTest, ALongRunKeepsOnlyTheLatestRequestsButCountsThemAll) {
    Haptics haptics;
    auto output = std::make_shared<RecordingOutput>();
    haptics.SetOutput(output);
    // Enough to fill the history three times over and then some, so the oldest entries must be
    // dropped.
    const int total = static_cast<int>(Haptics::kHistory) * 3 + 5;
    // The rising intensity tells the requests apart, and it stays below 1 so that clamping leaves
    // it alone.
    for (int i = 0; i < total; ++i) haptics.Transient(static_cast<float>(i) / total, 0);

    ASSERT_EQ(haptics.Requests().size(), Haptics::kHistory);
    EXPECT_EQ(haptics.RequestCount(), static_cast<std::size_t>(total));
    EXPECT_EQ(output->played.size(), static_cast<std::size_t>(total));  // every one still plays
    // The oldest request kept is number total - kHistory. With a history of 100, say, total is 305
    // and the front is number 205. Both sides divide the same whole numbers, so exact equality
    // holds.
    EXPECT_EQ(haptics.Requests().front().intensity, static_cast<float>(total - Haptics::kHistory) / total);
    EXPECT_EQ(haptics.Requests().back().intensity, static_cast<float>(total - 1) / total);
}

TEST(HapticsTest, OutOfRangeValuesAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        // What the input must become once brought into the range 0 to 1.
        float unit;
    };
    // NaN needs its own case: comparisons with it are false, so a plain min and max could let it
    // through. It must come out as 0.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{7, 1}, Case{nan, 0}}) {
        Haptics haptics;
        haptics.Transient(c.in, c.in);
        haptics.Continuous(c.in, c.in, c.in);
        ASSERT_EQ(haptics.Requests().size(), 2u);
        EXPECT_EQ(haptics.Requests()[0], Make(Kind::Transient, c.unit, c.unit)) << c.in;
        EXPECT_EQ(haptics.Requests()[1].intensity, c.unit) << c.in;
        EXPECT_EQ(haptics.Requests()[1].sharpness, c.unit) << c.in;
        // No upper limit is asserted for the duration, just that it is a number and not negative.
        EXPECT_FALSE(std::isnan(haptics.Requests()[1].durationSeconds));
        EXPECT_GE(haptics.Requests()[1].durationSeconds, 0) << c.in;
    }
}

TEST(HapticsTest, DisabledHapticsRecordNothingAndStopWhatIsPlaying) {
    Haptics haptics;
    auto output = std::make_shared<RecordingOutput>();
    haptics.SetOutput(output);
    // Long enough to be still running when haptics are switched off.
    haptics.Continuous(1, 1, 5);

    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.IsEnabled());
    haptics.Preset(HapticPreset::HeavyImpact);
    haptics.Transient(1, 1);
    haptics.Continuous(1, 1, 1);
    haptics.Stop();
    haptics.SetEnabled(false);

    // The Stop comes from SetEnabled(false) and not from a request, so the output gets it and the
    // history does not. There is a single one: neither Stop() while disabled nor disabling a
    // second time sends another.
    EXPECT_EQ(haptics.Requests(), (std::vector<HapticRequest>{Make(Kind::Continuous, 1, 1, 5)}));
    EXPECT_EQ(output->played,
              (std::vector<HapticRequest>{Make(Kind::Continuous, 1, 1, 5), Make(Kind::Stop)}));

    haptics.SetEnabled(true);
    haptics.Preset(HapticPreset::Selection);
    EXPECT_EQ(haptics.Requests().back(), MakePreset(HapticPreset::Selection));
}

TEST(HapticsTest, PresetNamesMatchTheirValues) {
    const std::vector<std::pair<HapticPreset, const char*>> names = {
        {HapticPreset::Selection, "Selection"},     {HapticPreset::Success, "Success"},
        {HapticPreset::Warning, "Warning"},         {HapticPreset::Failure, "Failure"},
        {HapticPreset::LightImpact, "LightImpact"}, {HapticPreset::MediumImpact, "MediumImpact"},
        {HapticPreset::HeavyImpact, "HeavyImpact"}, {HapticPreset::RigidImpact, "RigidImpact"},
        {HapticPreset::SoftImpact, "SoftImpact"},   {HapticPreset::None, "None"},
    };
    // Goes both ways, value to name and name to value, so that written data reads back as the same
    // preset.
    for (const auto& [value, name] : names) {
        EXPECT_EQ(engine::detail::WriteEnum(typeid(HapticPreset), static_cast<int>(value)), name);
        EXPECT_EQ(engine::detail::ReadEnum(typeid(HapticPreset), name), static_cast<int>(value));
    }
}

}  // namespace
