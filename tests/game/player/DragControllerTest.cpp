// The joystick start: a real deflection counts as the player's first input, one frame later.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/DragController.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

// Adds a full-width joystick and the controller that reads it to a battle world, so that a
// finger's pixels turn directly into deflection.
struct StickWorld : test::BattleWorld {
    StickWorld() : BattleWorld({{1}, {1}, true}) {
        auto& canvas = world.CreateObject("StickCanvas");
        canvas.AddComponent<engine::Canvas>().sortOrder = 20;
        auto& area = world.CreateObject("Stick", &canvas);
        auto& rect = area.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0.5f};
        area.AddComponent<engine::Image>().color.a = 0;
        stick = &area.AddComponent<engine::Joystick>();
        stick->handleRange = 100;  // one canvas unit per pixel on this screen
        // With no dead zone, a 30 pixel drag over a range of 100 reads as exactly 0.3.
        stick->deadZone = 0;
        drag = &world.CreateObject("Drag").AddComponent<ZuvoInput::DragController>();
        Seconds(1.5f);  // the level's fade-in covers the screen until then
    }
    engine::Joystick* stick = nullptr;
    ZuvoInput::DragController* drag = nullptr;
};

// The magnitude compared is the squared deflection: 30 pixels give 0.3 and 0.09, 40 pixels give
// 0.4 and 0.16. The start threshold therefore lies between those two squares.
TEST(DragController, ADeflectionOfPointFourStartsTheLevelOneFrameLaterAndPointThreeDoesNot) {
    StickWorld w;
    EXPECT_EQ(w.drag->joystick.Get(), w.stick);
    game::GameManager& manager = *w.Manager();
    // The press sets the point that the later moves are measured from, and it falls in the lower
    // half of the screen that the stick covers.
    w.world.input().PressFinger(0, {540, 400});
    w.Frames(1);
    w.world.input().MoveFinger(0, {570, 400});
    w.Frames(3);
    EXPECT_NEAR(w.drag->_magnitude, 0.09f, 1e-3f);
    EXPECT_FALSE(manager._playerInput);
    w.world.input().MoveFinger(0, {580, 400});
    w.Frames(1);
    EXPECT_NEAR(w.drag->_magnitude, 0.16f, 1e-3f);
    EXPECT_FALSE(manager._playerInput) << "the deflection read this frame counts from the next";
    w.Frames(1);
    EXPECT_TRUE(manager._playerInput);
}

}  // namespace
