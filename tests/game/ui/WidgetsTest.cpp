/*
 * Checks small interface widgets one at a time, on objects built by hand inside a UiWorld rather
 * than taken from the interface template. Each test wires a widget's fields, lets it start by
 * activating its object or running a frame, then compares what it shows and changes with the
 * expected values. The sound and haptic switches share a parameterised suite that runs with the
 * setting saved on and saved off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinUI.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/FloatingText.h"
#include "game/ui/HapticBtn.h"
#include "game/ui/SoundBtn.h"
#include "tests/game/ui/UiTestWorld.h"

namespace game::uitest {
namespace {

// A switch's object: its canvas group and label, enabled after the widget is set up.
template <class Switch>
struct SwitchObject {
    Switch* widget;
    engine::CanvasGroup* group;
    engine::Text* label;
};

// The setup callback receives the widget with its group and label while the object is still
// inactive, so the references are in place when activation makes the widget show the saved
// setting.
template <class Switch, class Setup>
SwitchObject<Switch> MakeSwitch(UiWorld& u, Setup setup) {
    auto& obj = u.w.world.CreateObject("Switch");
    obj.SetActive(false);
    SwitchObject<Switch> s{&obj.AddComponent<Switch>(), &obj.AddComponent<engine::CanvasGroup>(),
                           &obj.AddComponent<engine::Text>()};
    setup(*s.widget, s.group, s.label);
    obj.SetActive(true);
    return s;
}

struct SettingCase {
    const char* name;
    bool saved;
};

// Shown by name in test listings.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingSwitches : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingSwitches, SoundShowsTheSavedSettingAndMutesEverythingThroughTheGlobalVolume) {
    const bool saved = GetParam().saved;
    UiWorld u([&](GameDatas& d, GameConfig&) { d.soundOn = saved; });
    auto s = MakeSwitch<SoundBtn>(u, [](SoundBtn& b, auto* group, auto* label) {
        b.soundOnOffCanvas = group;
        b.soundOnOffText = label;
    });
    EXPECT_FLOAT_EQ(s.group->alpha, saved ? 1.0f : 0.4f);
    EXPECT_EQ(s.label->text, saved ? "Sound On" : "Sound Off");
    EXPECT_FLOAT_EQ(u.w.world.audio().GlobalVolume(), saved ? 1.0f : 0.0f);

    u.data->soundFXVolume = 0.7f;  // the effect volume plays no part in the switch
    // With saved true the call must turn the record to false, the label to Sound Off and the
    // global volume to 0; with saved false it goes the other way.
    s.widget->SoundOnOFF();
    EXPECT_EQ(u.data->soundOn, !saved);
    EXPECT_EQ(s.label->text, saved ? "Sound Off" : "Sound On");
    EXPECT_FLOAT_EQ(u.w.world.audio().GlobalVolume(), saved ? 0.0f : 1.0f);
    EXPECT_TRUE(u.HapticRequested(engine::HapticPreset::SoftImpact));
}

TEST_P(SettingSwitches, HapticShowsTheSavedSettingAndSwitchesTheHaptics) {
    const bool saved = GetParam().saved;
    UiWorld u([&](GameDatas& d, GameConfig&) { d.haptic = saved; });
    auto s = MakeSwitch<HapticBtn>(u, [](HapticBtn& b, auto* group, auto* label) {
        b.hapticOnOffCanvas = group;
        b.hapticOnOffText = label;
    });
    EXPECT_FLOAT_EQ(s.group->alpha, saved ? 1.0f : 0.4f);
    EXPECT_EQ(s.label->text, saved ? "Haptic On" : "Haptic Off");
    EXPECT_EQ(u.Haptics().IsEnabled(), saved);

    s.widget->HapticOnOFF();
    EXPECT_EQ(u.data->haptic, !saved);
    EXPECT_EQ(s.label->text, saved ? "Haptic Off" : "Haptic On");
    EXPECT_EQ(u.Haptics().IsEnabled(), !saved);
    // A frame is run before asking for the sound. Only effects 7, 43 and 50 have clips here, so
    // kToggleSound has to be one of them.
    u.w.Frames(1);
    EXPECT_TRUE(u.Playing(SoundBtn::kToggleSound));
}

INSTANTIATE_TEST_SUITE_P(Saved, SettingSwitches,
                         ::testing::Values(SettingCase{"On", true}, SettingCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoinCounter, AddsAndTakesPricesOnlyWhenThereAreEnoughCoins) {
    UiWorld u([](GameDatas& d, GameConfig&) { d.coinCount = 10; });
    auto& obj = u.w.world.CreateObject("Coins");
    obj.SetActive(false);
    auto& coins = obj.AddComponent<CoinUI>();
    auto& label = obj.AddComponent<engine::Text>();
    coins.coinCountText = &label;
    obj.SetActive(true);
    EXPECT_EQ(label.text, "10");

    struct Case {
        int price;
        bool enough;
        int left;
    };
    // The rows share one balance: price 0 leaves 10, price 11 is refused, price 10 is met exactly
    // and leaves 0, then price 1 is refused. A successful check also takes the coins, so the order
    // of rows matters.
    const Case cases[] = {{0, true, 10}, {11, false, 10}, {10, true, 0}, {1, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(coins.CheckWeHaveEnoughCoin(c.price), c.enough) << c.price;
        EXPECT_EQ(u.data->coinCount, c.left) << c.price;
        EXPECT_EQ(label.text, std::to_string(c.left)) << c.price;
    }
    coins.CoinPlus(25);
    EXPECT_EQ(u.data->coinCount, 25);
    EXPECT_EQ(label.text, "25");
}

TEST(DamageIndicatorWidget, StartsHiddenAndFreezesTheNeedleWhenStopped) {
    UiWorld u;
    auto& root = u.w.world.CreateObject("Indicator");
    auto& bar = u.w.world.CreateObject("Bar", &root);
    auto& needle = u.w.world.CreateObject("Needle", &root);
    auto& swing = needle.AddComponent<engine::Animator>();
    auto& indicator = root.AddComponent<DamageIndicator>();
    indicator.backgroundBar = &bar;
    indicator.indicator = &needle;
    indicator.indicatorAnimator = &swing;
    // The root was active from the start, so the fields are wired before this frame, after which
    // both parts are hidden.
    u.w.Frames(1);
    EXPECT_FALSE(bar.ActiveSelf());
    EXPECT_FALSE(needle.ActiveSelf());
    indicator.ActivateDamageIndicator();
    EXPECT_TRUE(bar.ActiveSelf() && needle.ActiveSelf());
    indicator.StopPlaying();
    EXPECT_FALSE(swing.enabled());
    indicator.StartPlaying();
    EXPECT_TRUE(swing.enabled());

    needle.transform().SetLocalEulerAngles({0, -30, 0});
    // The angle is read in the range from 0 to 360, so -30 comes back as 360 - 30 = 330.
    EXPECT_NEAR(indicator.NeedleAngle(), 330, 1e-3f);
}

TEST(FloatingTextWidget, RemovesItselfAfterItsClipOrAfterTheFallbackWithoutOne) {
    UiWorld u;
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base";
    // The names link the pieces: the layer starts in state Pop, and that state names the clip Pop,
    // whose length is 0.5 seconds.
    layer.defaultState = "Pop";
    engine::AnimatorState state;
    state.name = "Pop";
    state.clip = "Pop";
    layer.states.push_back(state);
    controller->layers.push_back(layer);
    engine::AnimationClip clip;
    clip.name = "Pop";
    clip.length = 0.5f;
    controller->clips.push_back(clip);

    auto make = [&](bool animated) {
        auto& obj = u.w.world.CreateObject(animated ? "Animated" : "Plain");
        obj.SetActive(false);
        auto& text = obj.AddComponent<FloatingText>();
        if (animated) {
            auto& anim = obj.AddComponent<engine::Animator>();
            anim.controller = controller;
            text.animator = &anim;
        }
        obj.SetActive(true);
        // A Ref turns false once its object is gone, which lets the test check for removal without
        // touching a dead pointer.
        return engine::Ref<engine::GameObject>(&obj);
    };
    auto animated = make(true);
    auto plain = make(false);
    u.w.Seconds(0.4f);
    EXPECT_TRUE(animated && plain);
    // This makes 0.6 seconds in all: past the 0.5 second clip, yet short of the fallback. At 1.1
    // seconds the plain one is gone too, so the fallback lies between those times.
    u.w.Seconds(0.2f);
    EXPECT_FALSE(animated);
    EXPECT_TRUE(plain);
    u.w.Seconds(0.5f);
    EXPECT_FALSE(plain);
}

}  // namespace
}  // namespace game::uitest
