/*
 * Checks what the GameManager does when a level ends and around it: adding up coins and gems,
 * finishing after a short delay, switching cameras, playing pooled effects and running the
 * thunder. Most tests start a small test scene, call one operation and step the world's clock to
 * either side of the moment something is due. The pay follows from the configured 50 coins and 5
 * gems and from how well the level was played. The thunder is compared with a plan drawn from a
 * second random source with the same seed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/services/Services.h"
#include "engine/render/ParticleEffect.h"
#include "game/level/FinishCelebration.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/zombies/ZombieTally.h"
#include "tests/game/level/LevelTestWorld.h"
#include "tests/game/level/TestModeScene.h"

namespace game::leveltest {
namespace {

class RewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lw.BuildScene(TestModeScene());
        gm = &lw.Start();
    }
    LevelWorld lw;
    GameManager* gm = nullptr;
};

// Counters --------------------------------------------------------------------------------------

TEST_F(RewardsTest, TotalsAddEveryContributingCounter) {
    // Powers of two, so a missing or doubled term shows in the sum.
    gm->_targetKilledCoinCount = 1;
    gm->_collectedCoinCount = 2;
    gm->_levelCompletedCoinCount = 4;
    gm->_videoBonusCoinCount = 8;
    gm->_levelFailedCoinCount = 16;
    gm->_collectedGemCount = 1;
    gm->_levelCompletedGemCount = 2;
    gm->_videoBonusGemCount = 4;
    gm->_levelFailedGemCount = 8;
    gm->UpdateCoinCount();
    gm->UpdateGemCount();
    // Coins add up to 1 + 2 + 4 + 8 + 16 = 31 and gems to 1 + 2 + 4 + 8 = 15. A sum of 29, for
    // instance, would mean the collected coins were left out.
    EXPECT_EQ(gm->_totalCoinCount, 31);
    EXPECT_EQ(gm->_totalGemCount, 15);

    gm->UpdateLevelCompletedCoinCount();  // configured 50 coins, 5 gems
    EXPECT_EQ(gm->_levelCompletedCoinCount, 50);
    EXPECT_EQ(gm->_levelCompletedGemCount, 5);
    // The completion reward replaces its old value instead of adding to it, and the totals are
    // refreshed in the same call: 31 - 4 + 50 = 77 coins and 15 - 2 + 5 = 18 gems.
    EXPECT_EQ(gm->_totalCoinCount, 31 - 4 + 50);
    EXPECT_EQ(gm->_totalGemCount, 15 - 2 + 5);
}

TEST_F(RewardsTest, ActivateKeyShowsTheCollectedKeys) {
    gm->_collectedKeyCount = 2;
    gm->ActivateKey();
    EXPECT_EQ(gm->_totalKeyCount, 2);
}

// Stage end -------------------------------------------------------------------------------------

TEST_F(RewardsTest, StageEndAfterTimeCompletesTheLevelWithTheConfiguredReward) {
    // The end is looked for between 0.1 s and 0.25 s after the call: not yet at the first, done by
    // the second.
    gm->StageEndNewAfterTime();
    lw.w.Seconds(0.1f);
    EXPECT_FALSE(gm->levelFinished);
    lw.w.Seconds(0.15f);
    EXPECT_TRUE(gm->levelFinished);
    EXPECT_EQ(lw.w.world.runRecord().outcome, "completed");
    EXPECT_EQ(gm->_totalCoinCount, 50);
    EXPECT_EQ(gm->_totalGemCount, 5);
    const auto& haptics = lw.w.world.services().haptics().Requests();
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.back().preset, engine::HapticPreset::MediumImpact);
}

TEST_F(RewardsTest, StageEndDelayRunsInScaledTime) {
    lw.w.world.time().SetTimeScale(0.5f);
    gm->StageEndNewAfterTime();
    lw.w.Seconds(0.3f);  // 0.15 s of game time
    EXPECT_FALSE(gm->levelFinished);
    // At half speed the 0.45 s waited so far are 0.225 s of game time, enough for the delay to run
    // out.
    lw.w.Seconds(0.15f);
    EXPECT_TRUE(gm->levelFinished);

    // A second world is needed because the first has already finished its level. With the time
    // scale at zero, a whole second of frames adds no game time to the delay.
    LevelWorld paused;
    paused.BuildScene(TestModeScene());
    GameManager& frozen = paused.Start();
    paused.w.world.time().SetTimeScale(0);
    frozen.StartRoutine(frozen.StageEndNewAfterTimeIE());
    paused.w.Seconds(1);
    EXPECT_FALSE(frozen.levelFinished) << "the pause menu holds the stage end";
}

TEST_F(RewardsTest, AZombieCoursePaysMoreForEveryZombieKilled) {
    ZombieTally& tally = ZombieTally::Of(*gm);
    tally.killedByHits = 4;
    // Six of twelve is half the horde, so the reward grows by half: 50 coins become 75 and 5 gems
    // become 7.5, rounded to 8.
    tally.killedByBlow = 2;  // kills of every kind count: 6 of a full horde of 12
    gm->StageEndNewAfterTime();
    lw.w.Seconds(0.25f);
    EXPECT_EQ(gm->PlayedSoFar().kind, LevelPlay::Kind::Zombies);
    EXPECT_EQ(gm->_totalCoinCount, 75);
    EXPECT_EQ(gm->_totalGemCount, 8);
}

TEST_F(RewardsTest, AWonLevelEndsInConfettiAroundTheWinnerWithTheCameraLeftAlone) {
    auto& runner = lw.w.world.CreateObject("Runner");
    runner.SetActive(false);  // only its place matters
    runner.transform().SetPosition({1.5f, 0, 140});
    gm->_zuvoPlayerController = &runner.AddComponent<ZuvoPlayerController>();
    // The game camera is switched on first, so that finding it still on afterwards shows the win
    // did not touch it.
    lw.w.world.Find("Level/Cams/Game")->SetActive(true);
    gm->StageEndNewAfterTime();
    lw.w.Seconds(0.25f);
    engine::GameObject* confetti = gm->_finishConfettiFX.objects.at(0).Get();
    ASSERT_TRUE(confetti->ActiveSelf());
    // The confetti takes the runner's place along the ground and stands 0.2 above it.
    EXPECT_EQ(confetti->transform().Position(), engine::Vec3(1.5f, 0.2f, 140));
    EXPECT_TRUE(lw.w.world.Find("Level/Cams/Game")->ActiveSelf());
    EXPECT_FALSE(lw.w.world.Find("Level/Cams/Success")->ActiveSelf());
}

TEST_F(RewardsTest, AFinishGateFiresItsCannonsOnceWhenTheLevelIsWon) {
    auto& gate = lw.w.world.CreateObject("Gate");
    auto& cannon = lw.w.world.CreateObject("Cannon", &gate);
    cannon.SetActive(false);
    auto& burst = cannon.AddComponent<engine::ParticleEffect>();
    burst.loop = false;
    auto& celebration = gate.AddComponent<FinishCelebration>();
    celebration.cannons.push_back(&cannon);
    // One frame lets the celebration start up before the win, and shows that starting up does not
    // fire the cannon.
    lw.w.Frames(1);
    EXPECT_FALSE(cannon.ActiveSelf());

    gm->StageEndNewAfterTime();
    lw.w.Seconds(0.25f);
    EXPECT_TRUE(cannon.ActiveSelf());
    EXPECT_TRUE(burst.IsPlaying());
    // Stopped by hand, so if the second report fired the cannon again the burst would be playing
    // at the check below.
    burst.Stop();
    gm->CelebrateFinish();  // a second report of the win
    EXPECT_FALSE(burst.IsPlaying());
}

// Camera switches -------------------------------------------------------------------------------

TEST_F(RewardsTest, CameraSwitchesBlendWithTheLevelsCustomBlend) {
    struct Case {
        std::function<void(GameManager&)> open;
        const char* outgoing;
        const char* incoming;
    };
    const Case cases[] = {
        {[](GameManager& g) { g.OpenSuccessCam(); }, "Game", "Success"},
        {[](GameManager& g) { g.OpenFailCam(); }, "Game", "Fail"},
        {[](GameManager& g) { g.Open2XCam(); }, "Game", "Game2X"},
        {[](GameManager& g) { g.OpenGameCam(); }, "Game2X", "Game"},
    };
    for (const Case& c : cases) {
        // Each switch gets a world of its own, so no blend or active camera is carried over from
        // the case before.
        LevelWorld world;
        world.BuildScene(TestModeScene());
        GameManager& manager = world.Start();
        engine::World& w = world.w.world;
        w.Find(std::string("Level/Cams/") + c.outgoing)->SetActive(true);
        // The brain needs to have settled on the outgoing camera, or there would be no view to
        // blend from when the switch comes.
        world.w.Frames(2);
        auto* brain = w.FindFirst<engine::CameraBrain>();
        ASSERT_NE(brain, nullptr);

        c.open(manager);
        const engine::CameraBlend& blend = brain->defaultBlend;
        EXPECT_EQ(blend.style, engine::CameraBlendStyle::Custom) << c.incoming;
        EXPECT_FLOAT_EQ(blend.duration, 0.7f);
        ASSERT_EQ(blend.curve.size(), 3u);
        EXPECT_FLOAT_EQ(blend.curve[1].value, 0.9f);
        EXPECT_FALSE(w.Find(std::string("Level/Cams/") + c.outgoing)->ActiveSelf()) << c.incoming;
        engine::GameObject* incoming = w.Find(std::string("Level/Cams/") + c.incoming);
        EXPECT_TRUE(incoming->ActiveSelf());

        world.w.Frames(1);
        EXPECT_EQ(brain->ActiveVirtualCamera(), incoming->GetComponent<engine::VirtualCamera>());
        EXPECT_TRUE(brain->IsBlending()) << c.incoming;
        // Still blending one frame after the switch and finished after 0.8 s more, which fits the
        // custom 0.7 s.
        world.w.Seconds(0.8f);
        EXPECT_FALSE(brain->IsBlending()) << "done after the custom 0.7 s";
    }
}

TEST_F(RewardsTest, ZoomOutOpensTheSuccessCameraThenConfettiAtTheFinish) {
    gm->StageEndZoomCameraOut();
    EXPECT_TRUE(lw.w.world.Find("Level/Cams/Success")->ActiveSelf());
    engine::GameObject* confetti = gm->_finishConfettiFX.objects.at(0).Get();
    // The confetti is due between 1.4 s and 1.55 s after the call, once the success camera has had
    // time to move.
    lw.w.Seconds(1.4f);
    EXPECT_FALSE(confetti->ActiveSelf());
    lw.w.Seconds(0.15f);
    EXPECT_TRUE(confetti->ActiveSelf());
    const engine::Vec3 p = confetti->transform().Position();
    EXPECT_FLOAT_EQ(p.y, 0.2f);
    // No runner is set in this test, so the confetti goes to the level's finish and not to a
    // player's place.
    EXPECT_FLOAT_EQ(p.z, -20);
    EXPECT_EQ(gm->_finishConfettiFX.index, 1);
}

TEST_F(RewardsTest, ZoomOutPutsTheConfettiWhereTheRunnerCelebrates) {
    auto& runner = lw.w.world.CreateObject("Runner");
    runner.SetActive(false);  // only its place matters
    runner.transform().SetPosition({1.5f, 0, 140});
    gm->_zuvoPlayerController = &runner.AddComponent<ZuvoPlayerController>();
    gm->StageEndZoomCameraOut();
    lw.w.Seconds(1.6f);
    engine::GameObject* confetti = gm->_finishConfettiFX.objects.at(0).Get();
    ASSERT_TRUE(confetti->ActiveSelf());
    EXPECT_EQ(confetti->transform().Position(), engine::Vec3(1.5f, 0.2f, 140));
}

// Effect rings ----------------------------------------------------------------------------------

TEST_F(RewardsTest, JewelEffectFollowsTheColourAndAnUnknownColourPlaysNothing) {
    // The order matches the colour ids: 0 is red, 1 green and 2 blue.
    EffectRing* rings[] = {&gm->_jewelCollectedFX_Red, &gm->_jewelCollectedFX_Green,
                           &gm->_jewelCollectedFX_Blue};
    for (EffectRing* ring : rings) {
        engine::GameObject& o = lw.w.world.CreateObject("Jewel");
        o.SetActive(false);
        // Two objects per ring, because with one the index would wrap back to 0 after a play and
        // look as if nothing had happened.
        ring->objects = {&o, &lw.w.world.CreateObject("Spare")};
        ring->objects[1]->SetActive(false);
    }
    // One id just past the last colour and one below the first; neither may move a ring or switch
    // an object on.
    for (int colour : {3, -1}) {
        gm->jewelColorId = colour;
        gm->JewelCollectedFX({1, 1, 1});
    }
    for (EffectRing* ring : rings) {
        EXPECT_EQ(ring->index, 0);
        EXPECT_FALSE(ring->objects[0]->ActiveSelf());
    }
    for (int colour = 0; colour < 3; ++colour) {
        gm->jewelColorId = colour;
        gm->JewelCollectedFX({0, 0, 0});
        for (int other = 0; other < 3; ++other) {
            // The rings are not reset between colours, so those already played stay at 1. After
            // green, colour 1, red and green read 1 and blue still reads 0.
            EXPECT_EQ(rings[other]->index, other <= colour ? 1 : 0) << colour << " " << other;
            EXPECT_EQ(rings[other]->objects[0]->ActiveSelf(), other <= colour);
        }
    }
}

TEST_F(RewardsTest, EachEffectOperationPlaysItsOwnRing) {
    struct Case {
        std::function<void(GameManager&, engine::Vec3)> play;
        // A reference to the manager's own ring, since a copy would never show the index moving.
        EffectRing& ring;
    };
    GameManager& m = *gm;
    const Case cases[] = {
        {[](GameManager& g, engine::Vec3 p) { g.MoneyParPuff(p); }, m._moneyParFX},
        {[](GameManager& g, engine::Vec3 p) { g.BuyFX(p); }, m._buyFX},
        {[](GameManager& g, engine::Vec3 p) { g.GoldCollectedFX(p); }, m._goldCollectedFX},
        {[](GameManager& g, engine::Vec3 p) { g.JewelFinishFX(p); }, m._jewelFinishFX},
        {[](GameManager& g, engine::Vec3 p) { g.JewelDropFX(p); }, m._jewelDropFX},
        {[](GameManager& g, engine::Vec3 p) { g.PlayFinishConfettiFX(p); }, m._finishConfettiFX},
    };
    for (const Case& c : cases) {
        EffectRing& ring = c.ring;
        // Rings the scene leaves empty get two objects, so that one play moves the index to 1
        // without wrapping.
        if (ring.objects.empty()) {
            engine::GameObject& o = lw.w.world.CreateObject("Effect");
            o.SetActive(false);
            ring.objects = {&o, &lw.w.world.CreateObject("Second")};
        }
        ring.index = 0;
        c.play(m, {3, 0, 4});
        EXPECT_EQ(ring.index, 1);
        EXPECT_TRUE(ring.objects[0]->ActiveSelf());
        EXPECT_FLOAT_EQ(ring.objects[0]->transform().Position().y, 0.2f);
    }
}

// Thunder ---------------------------------------------------------------------------------------

// What the thunder routine should do with a random source of the given seed.
struct ThunderPlan {
    std::vector<float> flashOn, flashOff;  // seconds of each flash and of the dark after it
    float roll = 0;                        // before the sound
    float pause = 0;                       // before the next thunder
};

// Draws in the same order as the thunder routine, because each draw moves the random source on.
// Swapping, adding or dropping a draw on either side makes every later value differ.
ThunderPlan PlanThunder(engine::Random& r) {
    ThunderPlan plan;
    int flashes = 0;
    // The limit is drawn afresh at each check, not once for the whole thunder. With draws of 2 and
    // then 1, the first flash plays as 0 < 2 and the loop stops as 1 < 1 fails. The first check
    // passes with any draw, so there is at least one flash.
    while (flashes < r.Range(1, 4)) {
        plan.flashOn.push_back(r.Range(0.05f, 0.3f));
        plan.flashOff.push_back(r.Range(0.05f, 0.3f));
        ++flashes;
    }
    plan.roll = r.Range(0.2f, 0.7f);
    plan.pause = r.Range(15.0f, 22.0f);
    return plan;
}

TEST(GameManagerThunder, TheSunComesBackToItsOwnBrightnessAfterEachFlash) {
    LevelWorld lw;
    lw.BuildScene(TestModeScene());
    GameManager& gm = lw.Start();
    // Unlike the 1.5 the scene gives the sun, so a routine that put back a fixed brightness would
    // be caught.
    gm.sun->intensity = 0.85f;
    gm.Thunder();
    bool flashed = false;
    for (int i = 0; i < 120; ++i) {
        lw.w.Frames(1);
        flashed = flashed || gm.sun->intensity == 100;
        if (gm.sun->intensity != 100) {
            EXPECT_FLOAT_EQ(gm.sun->intensity, 0.85f);
        }
    }
    EXPECT_TRUE(flashed);
}

TEST(GameManagerThunder, FlashesTheSunThenRollsAndRepeats) {
    constexpr unsigned long long kSeed = 77;
    LevelWorld lw(kSeed);
    lw.BuildScene(TestModeScene());
    GameManager& gm = lw.Start();
    lw.AddSound(GameManager::kThunderSound);
    engine::Light& sun = *gm.sun;

    // Seeded like the world, so it foretells the world's own draws. Anything else drawing from the
    // world's source before or during the thunder would shift the two apart.
    engine::Random twin(kSeed);
    const ThunderPlan first = PlanThunder(twin);
    const ThunderPlan second = PlanThunder(twin);
    ASSERT_GE(first.flashOn.size(), 1u);
    ASSERT_LE(first.flashOn.size(), 3u);

    // Step finely and record where the sun was bright and when the thunder was heard.
    constexpr float kDt = 0.002f;
    gm.Thunder();
    std::vector<float> brightStarts;
    float soundAt = -1, hapticAt = -1;
    bool wasBright = false;
    // Requests made before the thunder are counted first, so only a new one is taken as its
    // haptic.
    size_t haptics = lw.w.world.services().haptics().Requests().size();
    const float firstLength = [&] {
        float t = first.roll + first.pause;
        for (size_t i = 0; i < first.flashOn.size(); ++i) t += first.flashOn[i] + first.flashOff[i];
        return t;
    }();
    float t = 0;
    // The extra 0.2 s runs past the pause, so the start of the second thunder is seen too.
    for (; t < firstLength + 0.2f; t += kDt) {
        const bool bright = sun.intensity == 100;
        // Only the step from dark to bright is recorded, so a flash lasting many steps counts
        // once.
        if (bright && !wasBright) brightStarts.push_back(t);
        if (!bright) {
            EXPECT_FLOAT_EQ(sun.intensity, 1.5f);
        }
        wasBright = bright;
        if (soundAt < 0 && lw.SoundPlaying(GameManager::kThunderSound)) soundAt = t;
        const auto& requests = lw.w.world.services().haptics().Requests();
        if (hapticAt < 0 && requests.size() > haptics) {
            hapticAt = t;
            EXPECT_EQ(requests.back().kind, engine::HapticRequest::Kind::Transient);
            EXPECT_FLOAT_EQ(requests.back().intensity, 0.5f);
            EXPECT_FLOAT_EQ(requests.back().sharpness, 0.05f);
        }
        // The world steps after the readings, so the sample at time 0 shows what Thunder() did at
        // once, before any frame.
        lw.w.Frames(1, kDt);
    }

    // The first thunder's flashes, then its roll; the second thunder starts after the pause.
    ASSERT_EQ(brightStarts.size(), first.flashOn.size() + 1);
    float expected = 0;
    for (size_t i = 0; i < first.flashOn.size(); ++i) {
        // A wait can only end on a step, so each may run over by up to 0.002 s. Three flashes and
        // the roll make seven waits, at most about 0.014 s late, which the tolerance covers.
        EXPECT_NEAR(brightStarts[i], expected, 0.025f) << "flash " << i;
        expected += first.flashOn[i] + first.flashOff[i];
    }
    expected += first.roll;
    EXPECT_NEAR(soundAt, expected, 0.025f);
    EXPECT_NEAR(hapticAt, expected, 0.025f);
    expected += first.pause;
    // The pause of 15 to 22 s adds one more wait and a long sum of small steps, hence the slightly
    // wider tolerance.
    EXPECT_NEAR(brightStarts.back(), expected, 0.03f);
    EXPECT_GE(second.flashOn.size(), 1u);
}

}  // namespace
}  // namespace game::leveltest
