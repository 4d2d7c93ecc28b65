// The stack battle's squad mover: the drag offset the columns read, the forward speed and the
// finish line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/stackbattle/BattleTestWorld.h"

namespace {

using test::BattleWorld;

struct MoverWorld : BattleWorld {
    explicit MoverWorld(bool useMouse = false) : BattleWorld({{1}, {1}}), mouse(useMouse) {
        engine::GameObject& eye = world.CreateObject("Ortho");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;  // 1920 pixels of screen height are 10 units
        // The mover can still measure drags through a disabled camera. At this size 192 pixels
        // make one unit, so the 96 pixel drags below are worth 0.5.
        camera.SetEnabled(false);
        Mover().ortho = &camera;
        StartGame();
    }
    // Down, Move and Up send the same drag through either pointer, so one test body covers mouse
    // and finger.
    void Down(engine::Vec2 p) { mouse ? world.input().PressMouse(p) : world.input().PressFinger(0, p); }
    void Move(engine::Vec2 p) { mouse ? world.input().MoveMouse(p) : world.input().MoveFinger(0, p); }
    void Up() { mouse ? world.input().ReleaseMouse() : world.input().ReleaseFinger(0); }
    float DiffX() { return Mover().Diff().x; }
    bool mouse;
};

class SquadDrag : public ::testing::TestWithParam<bool> {};

TEST_P(SquadDrag, TheOffsetIsMeasuredFromThePressAndClearedOnRelease) {
    MoverWorld w(GetParam());
    w.Down({540, 900});
    w.Frames(3);
    EXPECT_FLOAT_EQ(w.DiffX(), 0) << "holding still";
    w.Move({636, 900});
    w.Frames(1);
    EXPECT_NEAR(w.DiffX(), 0.5f, 1e-3f);
    // With the pointer still, an offset taken from the previous frame would fall back to 0 here.
    w.Frames(2);
    EXPECT_NEAR(w.DiffX(), 0.5f, 1e-3f) << "the press point stays where the finger went down";
    // 444 - 540 is -96 pixels, or -0.5 from the press; measured from the last position, 636, it
    // would be -1.
    w.Move({444, 900});
    w.Frames(1);
    EXPECT_NEAR(w.DiffX(), -0.5f, 1e-3f);
    w.Up();
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.DiffX(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pointer, SquadDrag, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mouse" : "Finger";
                         });

TEST(PlayerMovement, ThreePressesOfTDoubleTheSpeedThreeTimesAndYResetsIt) {
    MoverWorld w;
    for (int i = 0; i < 3; ++i) {
        w.world.input().PressKey("T");
        w.Frames(2);
    }
    // 1 doubles to 2, 4 and 8. The forward speed then follows: 8 times the plain 5 seen in the
    // sideways test is 40, given 2 seconds to be reached.
    EXPECT_FLOAT_EQ(w.Mover().multiSpeed, 8);
    w.Seconds(2);
    EXPECT_NEAR(w.Mover().body->velocity.z, 40, 0.1f);
    w.world.input().PressKey("Y");
    w.Frames(2);
    EXPECT_FLOAT_EQ(w.Mover().multiSpeed, 1);
}

TEST(PlayerMovement, ASquadKnockedSidewaysSteersBackToItsLineAndRunsOn) {
    for (const float knock : {4.0f, -4.0f}) {
        SCOPED_TRACE(knock);
        MoverWorld w;
        w.Seconds(0.5f);
        // What a solid hit from the side leaves the body with.
        w.Mover().body->velocity.x = knock;
        w.Seconds(0.3f);
        // Guards the checks below: a knock that never moved the squad would pass them without any
        // steering back.
        EXPECT_GT(std::abs(w.Mover().transform().Position().x), 0.3f) << "the knock moved the squad";
        w.Seconds(3);
        EXPECT_NEAR(w.Mover().transform().Position().x, 0, 0.05f) << "back on the line it started on";
        EXPECT_NEAR(w.Mover().body->velocity.x, 0, 0.05f) << "and settled there";
        EXPECT_NEAR(w.Mover().body->velocity.z, 5, 0.1f);
    }
}

TEST(PlayerMovement, TheFinishLineWinsStopsAndIsIgnoredOnceTheGameIsLost) {
    {
        MoverWorld w;
        w.Seconds(1);
        int wins = 0;
        w.Helper().GameWin.Add(w.Helper(), [&] { ++wins; });
        w.Mover().CrashFinishLine();
        // Checked with no frame in between, so the win must be raised inside CrashFinishLine
        // itself. The stop needs time, hence the 0.35 seconds before the speed is checked.
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(w.Helper().Status(), game::GameStatus::Win);
        w.Seconds(0.35f);
        EXPECT_FLOAT_EQ(w.Mover().PlayerSpeed(), 0);
        EXPECT_TRUE(w.Mover().body->isKinematic);
    }
    {
        MoverWorld w;
        // Raising GameFail is enough to mark the game lost; the listener is added afterwards and
        // must stay silent when the line is crossed.
        w.Helper().GameFail.Invoke();
        int wins = 0;
        w.Helper().GameWin.Add(w.Helper(), [&] { ++wins; });
        w.Mover().CrashFinishLine();
        EXPECT_EQ(wins, 0) << "a squad rolling to a stop after a loss wins nothing";
    }
}

}  // namespace
