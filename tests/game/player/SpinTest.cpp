#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/Spin.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class SpinTest : public ::testing::Test {
protected:
    game::Spin& MakeSpin(Vec3 speed) {
        auto& spin = world.CreateObject("Spinner").AddComponent<game::Spin>();
        spin.speed = speed;
        return spin;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Degrees turned about y, read from the local rotation.
    static float Yaw(const game::Spin& spin) { return ToEulerDegrees(spin.transform().LocalRotation()).y; }
    World world;
};

TEST_F(SpinTest, TurnsEachSpinnerAtItsOwnRateAndTakesANewRateAtOnce) {
    game::Spin& slow = MakeSpin({0, 90, 0});
    game::Spin& fast = MakeSpin({0, 300, 0});
    game::Spin& still = MakeSpin({0, 0, 0});
    Frames(5);
    EXPECT_NEAR(Yaw(slow), 45, 1e-3);
    EXPECT_NEAR(Yaw(fast), 150, 1e-3);
    EXPECT_EQ(still.transform().LocalRotation(), Quat(1, 0, 0, 0));
    slow.speed = {0, -90, 0};
    Frames(3);
    EXPECT_NEAR(Yaw(slow), 18, 1e-3);
}

// Only started, active and enabled spinners turn, and one that comes back goes on from where
// it stopped; a destroyed one leaves the others turning.
TEST_F(SpinTest, TurnsOnlyWhileActiveAndEnabled) {
    game::Spin& hidden = MakeSpin({0, 100, 0});
    game::Spin& paused = MakeSpin({0, 100, 0});
    game::Spin& gone = MakeSpin({0, 100, 0});
    game::Spin& steady = MakeSpin({0, 100, 0});
    Frames(2);
    hidden.gameObject().SetActive(false);
    paused.SetEnabled(false);
    world.Destroy(gone.gameObject());
    Frames(3);
    EXPECT_NEAR(Yaw(hidden), 20, 1e-3);
    EXPECT_NEAR(Yaw(paused), 20, 1e-3);
    EXPECT_NEAR(Yaw(steady), 50, 1e-3);

    hidden.gameObject().SetActive(true);
    paused.SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(Yaw(hidden), 30, 1e-3);
    EXPECT_NEAR(Yaw(paused), 30, 1e-3);
    EXPECT_NEAR(Yaw(steady), 60, 1e-3);

    // A spinner that never started does not turn, even once enabled before the world steps.
    game::Spin& late = MakeSpin({0, 100, 0});
    late.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(late.transform().LocalRotation(), Quat(1, 0, 0, 0));
    late.SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(Yaw(late), 10, 1e-3);
}

}  // namespace
