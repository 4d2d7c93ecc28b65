/*
 * Tests of slider, toggle and canvas group behaviour as a game script would see it: set a value or
 * move a finger, then look at the state and at what the listeners heard. The fixture owns the
 * World and a list to which the slider's listener appends, so a test can check both the values and
 * the number of notifications. Finger input goes through the world's Input and is checked after a
 * Step, while direct setters are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class Widgets : public testing::Test {
protected:
    // The slider covers x 100 to 500 and y 100 to 150. The press positions in the tests treat
    // canvas units as pixels, so they depend on the World's initial screen size giving a canvas
    // scale of 1.
    Slider& MakeSlider() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& obj = world.CreateObject("Volume", &canvas);
        auto& rt = obj.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {100, 100};
        rt.sizeDelta = {400, 50};
        obj.AddComponent<Image>();
        auto& slider = obj.AddComponent<Slider>();
        slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }

    World world;
    std::vector<float> changes;
};

TEST_F(Widgets, SliderClampsAndNotifiesOncePerChange) {
    Slider& s = MakeSlider();
    s.SetValue(0.25f);
    s.SetValue(0.25f);  // no change
    s.SetValue(5);      // clamped to 1
    s.SetValue(2);      // still 1
    // Clamps to 0 like SetValue but leaves no entry in the list. The SetValue(-1) that follows
    // also ends at 0, so it is no change and stays silent too.
    s.SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
    s.SetValue(-1);  // still 0
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));

    changes.clear();
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    s.SetValue(3.4f);
    s.SetValue(2.6f);  // rounds to the same 3
    // Half of the range 0 to 10 is 5, a whole number already, so rounding leaves it alone and the
    // normalized value reads back as exactly 0.5.
    s.SetNormalizedValue(0.5f);
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 5.0f}));
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
}

TEST_F(Widgets, SliderFollowsPressAndDragAlongItsLength) {
    Slider& s = MakeSlider();
    auto& fillObj = world.CreateObject("Fill", &s.gameObject());
    auto& fill = fillObj.AddComponent<RectTransform>();
    // The slider moves the fill by its anchor: anchorMax.x takes the normalized value, so the fill
    // ends where the slider's value is.
    s.fillRect = &fill;
    // (200 - 100) / 400 = 0.25 of the slider's length.
    world.input().PressFinger(0, {200, 120});  // a quarter along
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(s.Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    // (900 - 100) / 400 = 2, which is clamped to 1. The finger is well outside the rectangle by
    // now, so a drag has to stay with the slider it began on.
    world.input().MoveFinger(0, {900, 120});  // dragged past the end
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
    world.input().ReleaseFinger(0);
    world.Step(1.0f / 60);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));

    s.interactable = false;
    // A press at the left end would set 0 if it were taken, so a value still at 1 shows that it
    // was ignored.
    world.input().PressFinger(0, {100, 120});
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
}

TEST_F(Widgets, ToggleNotifiesOnlyOnChange) {
    auto& toggle = world.CreateObject("T").AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle.SetIsOn(true);  // already on
    toggle.SetIsOn(false);
    // Puts the toggle back on silently, which makes the next SetIsOn(true) no change. The one
    // entry left is the switch to off.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(Widgets, ListenersCanBeRemovedEvenWhileRunning) {
    auto& toggle = world.CreateObject("T").AddComponent<Toggle>();
    int a = 0, b = 0;
    // Declared before the listener because the lambda captures it by reference. It receives its
    // value when AddListener returns, before the first change runs the lambda.
    int idA = 0;
    idA = toggle.onValueChanged.AddListener([&](bool) {
        ++a;
        toggle.onValueChanged.RemoveListener(idA);
    });
    toggle.onValueChanged.AddListener([&](bool) { ++b; });
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(a, 1);
    // The first listener removes itself in the middle of the first notification. A count of 2
    // shows that the second one was not skipped then and still hears the next change.
    EXPECT_EQ(b, 2);
}

TEST_F(Widgets, CanvasGroupAlphaMultipliesDownTheTree) {
    auto& root = world.CreateObject("Root");
    root.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& mid = world.CreateObject("Mid", &root);
    auto& midGroup = mid.AddComponent<CanvasGroup>();
    midGroup.alpha = 0.5f;
    auto& img = world.CreateObject("Img", &mid).AddComponent<Image>();
    img.color.a = 0.8f;
    // 0.8 * 0.5 * 0.5 = 0.2. Disabling the middle group drops one factor and gives 0.8 * 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(img.EffectiveAlpha(), 0.2f);
    midGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(img.EffectiveAlpha(), 0.4f);
    midGroup.SetEnabled(true);
    midGroup.ignoreParentGroups = true;
    // 0.4 again, but by another route: the middle group counts and the root's does not.
    EXPECT_FLOAT_EQ(img.EffectiveAlpha(), 0.4f);
    root.GetComponent<CanvasGroup>()->interactable = false;
    // Ignoring parents cuts off interactable as well as alpha, so the root's false is not seen
    // until the flag is cleared.
    EXPECT_TRUE(CanvasGroup::InteractableAt(img.gameObject()));
    midGroup.ignoreParentGroups = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(img.gameObject()));
}

}  // namespace
