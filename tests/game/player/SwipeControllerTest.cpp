// Swipe steering of the runner: dead zone, level start, clamping, smoothing, modes and finishing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

using engine::Vec3;

// Drag pixels per world unit, used to work out expected positions. It has to match the `_carpan`
// the template sets, checked in the first test, or every distance below is wrong: 21 px gives 21 /
// 98, about 0.214.
constexpr float kCarpan = 98;

// gtest builds a new fixture for each TEST_F, so no finger, target or started level carries over
// between tests.
class SwipeTest : public ::testing::Test {
protected:
    test::RunnerTestWorld r;

    // Starts the level with a 21 px drag and lets the character settle on its target.
    void StartRunning() {
        // One pixel past the 20 px dead zone. Finger 0 is still down at x 521 afterwards, so tests
        // can move it on without pressing again.
        r.Drag(500, 21);
        // A failing ASSERT in a helper returns from the helper only; the calling test carries on
        // with a level that has not started.
        ASSERT_TRUE(r.manager->_playerInput);
        // 0.2 x 6.2 is 1.24, which clamps to 1, so this single frame covers the whole gap.
        r.Frames(1, 0.2f);
    }
};

// Pins the numbers the other tests calculate with: 98 px per unit, 1.45 units to each side and 20
// px of dead zone.
TEST_F(SwipeTest, TemplateSteersTheMoverInLocalModeWithTheGivenDefaults) {
    ASSERT_NE(r.swipe, nullptr);
    ASSERT_NE(r.runner, nullptr);
    EXPECT_TRUE(r.swipe->isMovingWithWayPoint);
    EXPECT_EQ(r.swipe->_zuvoPlayerController.Get(), r.runner);
    EXPECT_EQ(r.swipe->_gameManager.Get(), r.manager);
    EXPECT_EQ(r.swipe->myTransform, &r.mover->transform());
    EXPECT_FLOAT_EQ(r.swipe->_carpan, 98);
    EXPECT_FLOAT_EQ(r.swipe->swipeXClamp, 1.45f);
    EXPECT_FLOAT_EQ(r.swipe->touchStillActiveDistance, 20);
    EXPECT_FLOAT_EQ(r.swipe->playerInputTouchDistance, 20);
    // The follower has to be off here, or the later checks that a swipe switches it on would prove
    // nothing.
    EXPECT_FALSE(r.follower->follow);
}

// The limit itself still counts as dead zone; a drag has to be longer than 20 px.
TEST_F(SwipeTest, ExactlyTwentyPixelsNeitherStartsNorMoves) {
    r.Drag(500, 20);
    r.Frames(10);
    EXPECT_FALSE(r.manager->_playerInput);
    EXPECT_FLOAT_EQ(r.swipe->_characterTargetPosX, 0);
    EXPECT_FLOAT_EQ(r.LocalX(), 0);
    EXPECT_FALSE(r.follower->follow);
    EXPECT_FALSE(r.log().Contains("Gerldiiidi2222"));
}

TEST_F(SwipeTest, TwentyOnePixelsStartsTheLevelAndTargetsInTheSameEvent) {
    r.Drag(500, 21);
    EXPECT_TRUE(r.manager->_playerInput);
    // The target counts from the touch point, not from the edge of the dead zone: 21 / 98 and not
    // 1 / 98.
    EXPECT_NEAR(r.swipe->_characterTargetPosX, 21 / kCarpan, 1e-6);
    // Comparing the whole log also catches a second start or a stray line.
    EXPECT_EQ(r.log().Lines(), std::vector<std::string>{"Gerldiiidi2222"});
    // Hint hands and the progress strip go, the follower starts, the runner runs.
    EXPECT_FALSE(r.ui->handPointerMovementDrag->ActiveSelf());
    EXPECT_FALSE(r.ui->handPointerMovementswipe->ActiveSelf());
    EXPECT_FALSE(r.ui->levelProgressHolder->ActiveSelf());
    EXPECT_TRUE(r.follower->follow);
    // The blend into Run may still be under way, in which case the state shows up as the next one.
    EXPECT_TRUE(r.animator->CurrentStateName(0) == "Run" || r.animator->NextStateName(0) == "Run");

    // Starting happens once: a further long drag neither logs nor restarts.
    r.input().MoveFinger(0, {900, 500});
    r.Frames();
    EXPECT_EQ(r.log().Lines().size(), 1u);
}

TEST_F(SwipeTest, LongDragIsClampedToTheTrackWidth) {
    r.input().PressFinger(0, {0, 500});
    r.Frames();
    // 300 / 98 is about 3.06 units, more than twice the limit of 1.45.
    r.input().MoveFinger(0, {300, 500});
    r.Frames();
    EXPECT_FLOAT_EQ(r.swipe->_characterTargetPosX, 1.45f);
    // Still measured from the press at x 0, so this asks for -3.06 and not for a step back from
    // the clamped right edge.
    r.input().MoveFinger(0, {-300, 500});
    r.Frames();
    EXPECT_FLOAT_EQ(r.swipe->_characterTargetPosX, -1.45f);
    r.Frames(1, 0.2f);
    EXPECT_FLOAT_EQ(r.LocalX(), -1.45f);
}

TEST_F(SwipeTest, SmoothingMovesAFractionOfTheGapAndLandsWhenTheFrameIsLong) {
    StartRunning();
    const float start = r.LocalX();
    EXPECT_NEAR(start, 21 / kCarpan, 1e-6);  // the 0.2 s frame landed on the target

    // The finger went down at 500, so it is now 119 px from its anchor: 119 / 98 is 1.214, the
    // settled 0.214 plus 1.
    r.input().MoveFinger(0, {500 + 21 + 98, 500});  // one world unit further right
    r.Frames(1, 0.1f);
    const float target = start + 1;
    EXPECT_NEAR(r.swipe->_characterTargetPosX, target, 1e-5);
    EXPECT_NEAR(r.LocalX(), start + 0.62f, 1e-5);  // clamp01(0.1 x 6.2) of the gap
    EXPECT_NEAR(r.swipe->xpos.x, 0.38f, 1e-5);     // the gap left after the move
    // The animator gets the gap that is left, 1 - 0.62, so X returns to 0 as the character
    // arrives.
    EXPECT_NEAR(r.animator->GetFloat("X"), 0.38f, 1e-5);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("Y"), 1);
    // The factor clamps from 1.24 to 1. Unclamped, the step would overshoot by 0.24 of the
    // remaining 0.38.
    r.Frames(1, 0.2f);
    EXPECT_NEAR(r.LocalX(), target, 1e-5);
    EXPECT_NEAR(r.swipe->xpos.x, 0, 1e-6);
}

TEST(SwipeInput, InputThatDoesNotSteer) {
    struct Case {
        const char* name;
        std::function<void(test::RunnerTestWorld&)> act;
    };
    // The Drag arguments are start x, x travel, y travel and finger. The second finger travels 300
    // px, which would hit the clamp if finger 0 did it, and -19 tries the dead zone to the left.
    const Case cases[] = {
        {"vertical drag", [](test::RunnerTestWorld& r) { r.Drag(500, 0, 400); }},
        {"second finger", [](test::RunnerTestWorld& r) { r.Drag(500, 300, 0, 1); }},
        {"dead zone", [](test::RunnerTestWorld& r) { r.Drag(500, -19); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each case, so that one that wrongly started the level could not affect the
        // next.
        test::RunnerTestWorld r;
        c.act(r);
        r.Frames(5);
        EXPECT_FALSE(r.manager->_playerInput);
        EXPECT_FLOAT_EQ(r.swipe->_characterTargetPosX, 0);
        EXPECT_FLOAT_EQ(r.LocalX(), 0);
    }
}

TEST_F(SwipeTest, SecondFingerDoesNotDisturbTheFirst) {
    StartRunning();
    const float before = r.swipe->_characterTargetPosX;
    r.input().PressFinger(1, {100, 300});
    r.Frames();
    // 300 px of travel would give a target of 1.45 if this finger were listened to.
    r.input().MoveFinger(1, {400, 300});
    r.Frames();
    // The anchor is still the x where finger 0 went down.
    EXPECT_FLOAT_EQ(r.swipe->_touchStartPoint, 500);
    EXPECT_FLOAT_EQ(r.swipe->_characterTargetPosX, before);
}

// A target is the character's x at touch down plus the finger's travel / 98, so where the new
// touch lands does not matter.
TEST_F(SwipeTest, LiftingAndTouchingElsewhereReanchorsAtTheCharactersPosition) {
    StartRunning();
    const float settled = r.LocalX();
    r.input().ReleaseFinger(0);
    r.Frames();
    EXPECT_FALSE(r.swipe->touching);

    // Far to the left of the first touch: nothing moves until the new finger travels.
    r.input().PressFinger(0, {100, 900});
    r.Frames(5);
    EXPECT_FLOAT_EQ(r.swipe->_characterTouchStartedPosX, settled);
    EXPECT_FLOAT_EQ(r.LocalX(), settled);

    // 49 px is half a unit, taken from the settled 0.214: the character ends near -0.286.
    r.input().MoveFinger(0, {100 - 49, 900});
    r.Frames(1, 0.2f);
    EXPECT_NEAR(r.LocalX(), settled - 0.5f, 1e-5);
}

TEST_F(SwipeTest, StoppedRunnerReadsYZeroWhileWorldModeStillPushesForward) {
    // Set before the start, so the level runs in world mode from its first frame.
    r.swipe->isMovingWithWayPoint = false;
    StartRunning();
    r.runner->stopCharacter = true;
    const float z0 = r.mover->transform().Position().z;
    r.Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("Y"), 0);
    // World mode aims 1.3 units ahead, and a 0.1 s frame covers 0.62 of that, about 0.806.
    // stopCharacter changes the animation value, not this push.
    EXPECT_NEAR(r.mover->transform().Position().z - z0, 1.3f * 0.62f, 1e-4);
    EXPECT_FLOAT_EQ(r.animator->speed, 1);
}

TEST_F(SwipeTest, WorldModeLeadAndDivider) {
    r.swipe->isMovingWithWayPoint = false;
    StartRunning();
    struct Case {
        float divider;
        float lead;
    };
    // The lead is 1.3 / divider, so 2 gives 0.65. A divider of 0 acts like 1 instead of giving an
    // infinite lead.
    for (Case c : {Case{1, 1.3f}, Case{2, 0.65f}, Case{0, 1.3f}}) {
        SCOPED_TRACE(c.divider);
        r.swipe->_moveForwardSpeedDivider = c.divider;
        r.swipe->_moveForwardSpeed = 99;  // recomputed every frame
        const float z0 = r.mover->transform().Position().z;
        // A frame this long covers the full lead, so the z travelled equals it.
        r.Frames(1, 0.2f);
        EXPECT_FLOAT_EQ(r.swipe->_moveForwardSpeed, c.lead);
        EXPECT_NEAR(r.mover->transform().Position().z - z0, c.lead, 1e-4);
    }
}

TEST_F(SwipeTest, LocalModeAddsNoForwardMotion) {
    StartRunning();
    // Local coordinates leave out whatever a parent does, so only motion added by the swipe itself
    // would show.
    const Vec3 before = r.mover->transform().LocalPosition();
    r.input().MoveFinger(0, {700, 500});
    r.Frames(30);
    EXPECT_FLOAT_EQ(r.mover->transform().LocalPosition().z, before.z);
    EXPECT_FLOAT_EQ(r.mover->transform().LocalPosition().y, before.y);
}

TEST_F(SwipeTest, FinishedLevelUpdatesTheTargetButNothingMoves) {
    StartRunning();
    const float x = r.LocalX();
    r.manager->levelFinished = true;
    // 98 px from the anchor at 500 sets the target to 1, while the character stays at 0.214.
    r.input().MoveFinger(0, {500 + 98, 500});
    r.Frames(10);
    EXPECT_NEAR(r.swipe->_characterTargetPosX, 1, 1e-5);
    EXPECT_FLOAT_EQ(r.LocalX(), x);
}

TEST_F(SwipeTest, MouseSteersAloneButNotAlongsideFingerZero) {
    // The mouse on its own starts and steers.
    r.input().PressMouse({500, 500});
    r.Frames();
    r.input().MoveMouse({500 + 49, 500});
    r.Frames();
    EXPECT_TRUE(r.manager->_playerInput);
    EXPECT_NEAR(r.swipe->_characterTargetPosX, 0.5f, 1e-5);
    r.input().ReleaseMouse();
    // Lands on 0.5 before the next touch, which takes the character's position as its new base.
    r.Frames(1, 0.2f);

    // A platform reporting the same drag as mouse and finger 0 is handled once, by the finger:
    // a mouse at another place would otherwise re-anchor and steer from there.
    r.input().PressFinger(0, {200, 500});
    r.input().PressMouse({800, 500});
    r.Frames();
    EXPECT_FLOAT_EQ(r.swipe->_touchStartPoint, 200);
    // From the base of 0.5 the finger's 49 px lead to 1. The mouse's 98 px to the left would lead
    // to -0.5, so the result tells which one steered.
    r.input().MoveFinger(0, {200 + 49, 500});
    r.input().MoveMouse({800 - 98, 500});
    r.Frames();
    EXPECT_NEAR(r.swipe->_characterTargetPosX, 1, 1e-5);
}

TEST_F(SwipeTest, DisablingRemovesTheHandlersAndEnablingRestoresThem) {
    const int subscribed = r.input().SubscriptionCount();
    r.swipe->SetEnabled(false);
    // Counted as a difference, so other subscribers in the world do not matter.
    EXPECT_EQ(r.input().SubscriptionCount(), subscribed - 3);
    r.Drag(500, 100);
    EXPECT_FALSE(r.manager->_playerInput);
    // The first drag left finger 0 down; the next one needs a fresh press to be a new touch.
    r.input().ReleaseFinger(0);
    r.Frames();
    r.swipe->SetEnabled(true);
    EXPECT_EQ(r.input().SubscriptionCount(), subscribed);
    r.Drag(500, 100);
    EXPECT_TRUE(r.manager->_playerInput);
}

}  // namespace

namespace {

// A finger that starts on the pause menu's music slider drags the slider, not the runner behind
// the menu; the same drag on open screen starts the run.
TEST(SwipeInput, ADragThatBeginsOnTheInterfaceNeverSteers) {
    test::RunnerTestWorld r;
    engine::GameObject* gui = r.world.assets().InstantiateTemplate("UI/GameUI");
    ASSERT_NE(gui, nullptr);
    auto* menu = gui->GetComponent<game::UIManager>();
    menu->Pause();
    r.Frames();
    engine::GameObject* sliderObj = r.world.Find("GameUI/PausePanel/Window/Music/Slider");
    ASSERT_NE(sliderObj, nullptr);
    auto* slider = sliderObj->GetComponent<engine::Slider>();
    const engine::UiRect rect = engine::ScreenRectOf(*sliderObj);
    // Starts 10 px inside the right end, so the press lands on the slider, and crosses nearly its
    // full width, far more than the dead zone.
    r.input().PressFinger(0, {rect.max.x - 10, rect.Center().y});
    r.Frames();
    r.input().MoveFinger(0, {rect.min.x + 10, rect.Center().y});
    r.Frames();
    r.input().ReleaseFinger(0);
    r.Frames();
    EXPECT_LT(slider->Value(), 0.1f);  // the slider followed the finger
    EXPECT_FALSE(r.manager->_playerInput);
    EXPECT_FALSE(r.follower->follow);
    EXPECT_FALSE(r.log().Contains("Gerldiiidi2222"));

    // The second call closes the menu again, which leaves open screen for the drag below.
    menu->Pause();
    r.Drag(500, 60);
    EXPECT_TRUE(r.manager->_playerInput);
}

}  // namespace
