/*
 * Drives an on-screen stick with simulated fingers and checks what the rest of the game would read
 * from it. The fixture builds a canvas, a touch area, a base and a knob, then wires the last two
 * into the stick. The tests queue finger changes on the world's input and step the world before
 * reading the stick's value, the input axes and the rectangles on screen. One test calls the
 * deflection function directly, with no world.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A stick covering the lower half of a 1080x1920 screen, one canvas unit per pixel.
class JoystickWorld : public testing::Test {
protected:
    void SetUp() override {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& area = world.CreateObject("Stick", &canvas);
        auto& rt = area.AddComponent<RectTransform>();
        // Anchors with no extra size make the area 1080 x 960 from the bottom-left corner, so a
        // press at y 400 lands in it and one at y 1500 does not.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 0.5f};
        rt.sizeDelta = {0, 0};
        // The area draws nothing, but its image still has to catch presses across the whole half.
        area.AddComponent<Image>().color.a = 0;
        auto& base = world.CreateObject("Base", &area);
        base.AddComponent<RectTransform>().sizeDelta = {240, 240};
        base.AddComponent<Image>().sprite = "circle";
        auto& knob = world.CreateObject("Knob", &base);
        knob.AddComponent<RectTransform>().sizeDelta = {100, 100};
        knob.AddComponent<Image>().sprite = "knob";
        stick = &area.AddComponent<Joystick>();
        stick->background = base.GetComponent<RectTransform>();
        stick->handle = knob.GetComponent<RectTransform>();
        stick->handleRange = 100;
        stick->deadZone = 0.1f;
        world.Step(1.0f / 60);
    }
    void Step() { world.Step(1.0f / 60); }

    World world;
    Joystick* stick = nullptr;
};

TEST(JoystickDeflection, DeadZoneClampAndRescale) {
    struct Case {
        Vec2 offset;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0.05f, 0}, {0, 0}},     // inside the dead zone
        {{0.1f, 0}, {0, 0}},      // on its edge
        {{0.55f, 0}, {0.5f, 0}},  // rescaled past it
        {{-1, 0}, {-1, 0}},       // full left
        {{0, 3}, {0, 1}},         // beyond the range: full deflection
        {{3, 4}, {0.6f, 0.8f}},   // diagonal stays on the unit circle
    };
    for (const auto& c : cases) {
        // Offsets are in units of the handle range: 0.55 gives (0.55 - 0.1) / (1 - 0.1) = 0.5, and
        // (3, 4), of length 5, is cut to length 1 as (0.6, 0.8).
        const Vec2 v = Joystick::Deflection(c.offset, 0.1f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(JoystickWorld, BaseAppearsUnderTheFingerAndFollowsTheDrag) {
    GameObject& base = stick->background->gameObject();
    EXPECT_FALSE(base.ActiveSelf());

    world.input().PressFinger(0, {300, 400});
    Step();
    ASSERT_TRUE(base.ActiveSelf());
    EXPECT_TRUE(world.input().Joystick().active);
    const UiRect at = ScreenRectOf(base);
    EXPECT_NEAR(at.Center().x, 300, 0.5f);
    EXPECT_NEAR(at.Center().y, 400, 0.5f);
    // The base and knob are now under this point too, yet the press must still resolve to the
    // stick's own object.
    EXPECT_EQ(world.events().PressTargetAt({300, 400}), &stick->gameObject());

    // With a range of 100 the offset is -2.5, which clamps to -1; the knob stops at 300 - 100 =
    // 200 while the finger is at 50.
    world.input().MoveFinger(0, {300 - 250, 400});  // far past the range, left
    Step();
    EXPECT_FLOAT_EQ(stick->Value().x, -1);
    EXPECT_FLOAT_EQ(world.input().GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(world.input().GetAxis("Vertical"), 0);
    EXPECT_NEAR(ScreenRectOf(stick->handle->gameObject()).Center().x, 200, 0.5f);  // knob held at the rim

    world.input().ReleaseFinger(0);
    Step();
    EXPECT_FALSE(base.ActiveSelf());
    EXPECT_FALSE(world.input().Joystick().active);
    EXPECT_FLOAT_EQ(world.input().GetAxis("Horizontal"), 0);
}

TEST_F(JoystickWorld, PressOutsideItsAreaDoesNothing) {
    world.input().PressFinger(0, {300, 1500});
    Step();
    EXPECT_FALSE(stick->Pressed());
    EXPECT_FALSE(world.input().Joystick().active);
}

TEST_F(JoystickWorld, DeactivatingMidDragReleasesTheStick) {
    world.input().PressFinger(0, {500, 500});
    Step();
    world.input().MoveFinger(0, {500, 600});
    Step();
    EXPECT_FLOAT_EQ(world.input().GetAxis("Vertical"), 1);
    stick->gameObject().SetActive(false);
    // No step runs after the deactivation, so switching the object off must itself clear the
    // shared input state.
    EXPECT_FALSE(world.input().Joystick().active);
    EXPECT_FLOAT_EQ(world.input().GetAxis("Vertical"), 0);
}

// A finger put down while the stick was away is taken as a press where it is once the stick
// appears, when the stick is set to; otherwise it takes a fresh press.
TEST_F(JoystickWorld, AFingerHeldWhenTheStickAppearsStartsItWhenAsked) {
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        stick->gameObject().SetActive(false);
        stick->takesHeldFinger = takes;
        world.input().PressFinger(0, {400, 300});
        // This step passes while the stick is inactive, so by the time it appears the finger is
        // already held rather than newly pressed.
        Step();
        stick->gameObject().SetActive(true);
        Step();
        EXPECT_EQ(stick->Pressed(), takes);
        world.input().MoveFinger(0, {400 + 250, 300});
        Step();
        EXPECT_FLOAT_EQ(world.input().GetAxis("Horizontal"), takes ? 1 : 0);
        // Lifting the finger also leaves finger 0 free for the second pass.
        world.input().ReleaseFinger(0);
        Step();
        EXPECT_FALSE(stick->Pressed());
    }
}

}  // namespace
