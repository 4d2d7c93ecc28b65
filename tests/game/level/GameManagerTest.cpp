/*
 * Starts levels with different saved data, settings and scenes, and checks what the game manager
 * has made of them. Two kinds of scene are used: the level scene, which loads a level asset
 * through the saved level and the order, and the test-mode scene, which brings its own level.
 * Saved data, configuration and context belong to the level world and must be set before the
 * start, because the level choice, the stage and the resets happen during it. Later tests change
 * the running level by hand and advance frames to check stages, the countdown, music and input.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/loop/World.h"
#include "engine/render/Light.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/Vibrate.h"
#include "game/camera/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZuvoPlayerController.h"
#include "tests/game/level/LevelTestWorld.h"
#include "tests/game/level/TestModeScene.h"

namespace game::leveltest {
namespace {

// The event the publisher should get. Tests compare the whole list with it, so a second or missing
// event fails as well.
engine::Json LevelStarted(const std::string& level) {
    return {{"event", "levelStarted"}, {"level", level}};
}

// Level choice -------------------------------------------------------------------------------------

TEST(GameManagerStartUp, PlaysTheLevelAssetAtTheSavedLevelsPlaceInTheOrder) {
    LevelWorld lw;  // saved level 3, order {5, 2, 9, 4}
    lw.LoadLevelScene();
    GameManager& gm = lw.Start();

    // Levels count from 1: the third entry of the order is 9, so Lv9 is loaded while the level
    // number stays 3.
    EXPECT_EQ(lw.context->currentLevelInd, 3);
    EXPECT_EQ(lw.data().lastPlayedLevelInd, 3);
    EXPECT_NE(lw.w.world.Find("Lv9"), nullptr);
    EXPECT_EQ(lw.w.world.runRecord().levelAsset, "Levels/Lv9");
    EXPECT_EQ(lw.w.world.runRecord().level, "3");
    EXPECT_EQ(lw.publisherEvents(), engine::Json::array({LevelStarted("3")}));
    ASSERT_TRUE(gm._levelManager);
    // The manager must hold the level that was just loaded, not merely some level.
    EXPECT_EQ(&gm._levelManager->gameObject(), lw.w.world.Find("Lv9"));
}

TEST(GameManagerStartUp, RandomModeDrawsBetweenTheLowerBoundAndTheOrderLengthInclusive) {
    std::set<int> drawn;
    // Each seed gives one draw, and fixed seeds make the set of drawn levels the same on every
    // run.
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        LevelWorld lw(seed);
        // Random mode stays on only from the last level of the order on; with a lower saved level
        // it is switched off.
        lw.data().levelInd = 4;  // the end of the order
        lw.data().randomizeLevel = true;
        lw.LoadLevelScene();
        lw.Start();
        const int level = lw.context->currentLevelInd;
        drawn.insert(level);
        EXPECT_TRUE(lw.data().randomizeLevel);
        // Indexed by level number, so place 0 is a filler and the rest follows the order 5, 2, 9,
        // 4.
        const char* assets[] = {"", "Levels/Lv5", "Levels/Lv2", "Levels/Lv9", "Levels/Lv4"};
        // Guards the array access below as well as the range.
        ASSERT_TRUE(level >= 1 && level <= 4) << level;
        EXPECT_EQ(lw.w.world.runRecord().levelAsset, assets[level]);
        EXPECT_EQ(lw.publisherEvents(), engine::Json::array({LevelStarted(std::to_string(level))}));
    }
    // The lower bound is 2 and the order has four levels, so level 1 is not drawn, while both ends
    // of the range are.
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
}

TEST(GameManagerStartUp, RandomModeEndsWhenTheOrderHasGrownPastTheSavedLevel) {
    LevelWorld lw;
    // Level 3 lies before the end of an order of four, so there is a level left to play in turn
    // and the flag is cleared.
    lw.data().levelInd = 3;
    lw.data().randomizeLevel = true;
    lw.LoadLevelScene();
    lw.Start();
    EXPECT_FALSE(lw.data().randomizeLevel);
    EXPECT_EQ(lw.context->currentLevelInd, 3);
    EXPECT_EQ(lw.w.world.runRecord().levelAsset, "Levels/Lv9");
}

TEST(GameManagerStartUp, RandomModeOffPlaysTheSavedLevel) {
    LevelWorld lw;
    lw.data().levelInd = 2;
    lw.LoadLevelScene();
    lw.Start();
    EXPECT_EQ(lw.context->currentLevelInd, 2);
    // The second entry of the order is 2, so here the level number and the asset's number happen
    // to agree.
    EXPECT_EQ(lw.w.world.runRecord().levelAsset, "Levels/Lv2");
    EXPECT_EQ(lw.publisherEvents(), engine::Json::array({LevelStarted("2")}));
}

// After an update shortened the order, the saved level must still play a course and move on.
TEST(GameManagerStartUp, SavedLevelPastTheOrderPlaysOnInRandomModeFromTheLastLevel) {
    for (unsigned long long seed = 1; seed <= 10; ++seed) {
        LevelWorld lw(seed);
        lw.data().levelInd = 7;  // the order has 4 levels
        lw.LoadLevelScene();
        GameManager& gm = lw.Start();
        // The saved 7 is itself pulled back to 4, the last level, and random mode is switched on.
        // The level played is then drawn as usual, so it need not be 4.
        EXPECT_EQ(lw.data().levelInd, 4);
        EXPECT_TRUE(lw.data().randomizeLevel);
        const int level = lw.context->currentLevelInd;
        EXPECT_TRUE(level >= 2 && level <= 4) << level;  // the configured lower bound is 2
        EXPECT_NE(lw.w.world.runRecord().levelAsset, "");
        EXPECT_TRUE(gm._levelManager) << "the level has a course";
    }
}

TEST(GameManagerStartUp, SavedLevelBelowOnePlaysTheFirstLevel) {
    LevelWorld lw;
    lw.data().levelInd = 0;
    lw.LoadLevelScene();
    lw.Start();
    // The correction is written to the saved data too, not just used for this start.
    EXPECT_EQ(lw.data().levelInd, 1);
    EXPECT_EQ(lw.context->currentLevelInd, 1);
    EXPECT_EQ(lw.w.world.runRecord().levelAsset, "Levels/Lv5");
}

// A lower bound outside the order is clamped into it, as the next-level draw does.
TEST(GameManagerStartUp, RandomModeClampsTheLowerBoundIntoTheOrder) {
    struct Case {
        int lowerBound;
        std::set<int> expected;
    };
    // Bounds of 0 and -3 become 1, so all four levels can be drawn; 99 becomes 4, which leaves one
    // choice.
    for (const Case& c : {Case{0, {1, 2, 3, 4}}, Case{-3, {1, 2, 3, 4}}, Case{99, {4}}}) {
        std::set<int> drawn;
        for (unsigned long long seed = 1; seed <= 40; ++seed) {
            LevelWorld lw(seed);
            lw.data().levelInd = 4;
            lw.data().randomizeLevel = true;
            // Set before the start, since the draw is made during it.
            lw.config().minRandomLevelStart = c.lowerBound;
            lw.LoadLevelScene();
            lw.Start();
            drawn.insert(lw.context->currentLevelInd);
            EXPECT_NE(lw.w.world.runRecord().levelAsset, "") << c.lowerBound;
        }
        EXPECT_EQ(drawn, c.expected) << "lower bound " << c.lowerBound;
    }
}

TEST(GameManagerStartUp, TestModePlaysTheScenesOwnLevel) {
    LevelWorld lw;
    // Not 0, so that the test can tell whether the start used it up.
    lw.context->currentStage = 1;
    lw.BuildScene(TestModeScene());
    GameManager& gm = lw.Start();

    // No asset is recorded, no start is published and the last played level is not written: a test
    // level leaves no trace in the player's progress.
    EXPECT_EQ(lw.w.world.runRecord().levelAsset, "");
    EXPECT_EQ(lw.w.world.Find("Lv9"), nullptr);
    EXPECT_TRUE(lw.publisherEvents().empty());
    EXPECT_EQ(lw.data().lastPlayedLevelInd, 0);
    EXPECT_EQ(gm._levelManager->stageIndex, 0) << "the scene's stage index stays";
    EXPECT_EQ(lw.context->currentStage, 1) << "the context's stage is left for the next real level";
    EXPECT_FALSE(gm.levelFinished);
}

TEST(GameManagerStartUp, TakesTheStageTheContextCarriesAndConsumesIt) {
    LevelWorld lw;
    lw.context->currentStage = 1;
    lw.LoadLevelScene();
    // Added before the start, because the sound is played while the level starts.
    lw.AddSound(GameManager::kStageChangeSound);
    GameManager& gm = lw.Start();

    LevelManagerSimple& level = lw.level();
    EXPECT_EQ(level.stageIndex, 1);
    // Taken once and set back to 0, so the next level begins at its first stage unless a new value
    // is put there.
    EXPECT_EQ(lw.context->currentStage, 0);
    EXPECT_FALSE(level.stages[0].stageObjects->ActiveSelf());
    EXPECT_TRUE(level.stages[1].stageObjects->ActiveSelf());
    // Starting at a later stage counts as a stage change; a start at stage 0 stays silent.
    EXPECT_TRUE(lw.SoundPlaying(GameManager::kStageChangeSound));
    EXPECT_FALSE(gm.levelFinished);
}

// Wiring ---------------------------------------------------------------------------------------------

TEST(GameManagerStartUp, WiresStagesSoundsInterfaceAndCreatesTheRunnerTheCameraFollows) {
    LevelWorld lw;
    lw.LoadLevelScene();
    GameManager& gm = lw.Start();
    engine::World& world = lw.w.world;

    // Context and interface.
    EXPECT_EQ(gm._zuvoPrefab.Get(), lw.context);
    // Stops here when the interface is missing, since the next line uses it.
    ASSERT_TRUE(lw.context->gameUI);
    EXPECT_TRUE(lw.context->gameUI->ActiveSelf());
    ASSERT_NE(lw.ui(), nullptr);
    EXPECT_EQ(gm._gameUIManager.Get(), lw.ui());
    // The link is needed in both directions: the manager calls the interface and the interface
    // reports back.
    EXPECT_EQ(lw.ui()->_gameManager.Get(), &gm);

    // Sound players.
    EXPECT_TRUE(gm._makeNoise && gm._slideNoise && gm._giveMeTheMusic && gm._PlayerVoice);

    // Stage records and the components under each stage root, inactive ones included.
    LevelManagerSimple& level = lw.level();
    // The checks below index both stages, so a wrong count has to end the test.
    ASSERT_EQ(level.stages.size(), 2u);
    EXPECT_EQ(level.stages[0].musicType, 1);
    EXPECT_EQ(level.stages[1].musicType, 2);
    EXPECT_EQ(level.stages[0].stageObjects.Get(), world.Find("Lv9/Stage1/Objects"));
    EXPECT_TRUE(level.stages[0].stageObjects->ActiveSelf()) << "the current stage is on";
    EXPECT_FALSE(level.stages[1].stageObjects->ActiveSelf()) << "every other stage is off";
    auto* horn = world.Find("Lv9/Stage1/Objects/Horn")->GetComponent<PlaySound>();
    // Components under a stage get the manager's own players, not copies.
    EXPECT_EQ(horn->makeNoise.Get(), gm._makeNoise.Get());
    auto* buzz = world.Find("Lv9/Stage1/Objects/Buzz")->GetComponent<Vibrate>();
    ASSERT_TRUE(lw.context->vibrationController);
    EXPECT_EQ(buzz->vibrationController.Get(), lw.context->vibrationController.Get());

    // The runner, made from its template, handed to the voice and the follow camera.
    EXPECT_TRUE(world.services().log().Contains("Yok"));
    auto players = world.FindAll<ZuvoPlayerController>(true);
    // Exactly one runner: a second would leave the voice or the camera following the wrong one.
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(gm._zuvoPlayerController.Get(), players[0]);
    EXPECT_TRUE(players[0]->run) << "Setup ran";
    EXPECT_EQ(gm._PlayerVoice->_player.Get(), players[0]);
    auto* follow = world.FindFirst<CameraFollow>();
    EXPECT_EQ(gm._cameraFollow.Get(), follow);
    EXPECT_EQ(follow->_player.Get(), players[0]);
    // Compares addresses: the current setup points at the camera's own default one.
    EXPECT_EQ(follow->_currentCamSetup, &follow->_defaultCamSetup);

    // Scene lookups and the confetti ring.
    EXPECT_EQ(gm.sun.Get(), world.Find("Sun")->GetComponent<engine::Light>());
    EXPECT_EQ(gm.floors.size(), 2u);
    // All five copies stay off until played, and the ring starts at its first element.
    ASSERT_EQ(gm._finishConfettiFX.objects.size(), 5u);
    for (auto& confetti : gm._finishConfettiFX.objects) {
        ASSERT_TRUE(confetti);
        EXPECT_EQ(confetti->Name(), "FinishConfettiSet");
        EXPECT_FALSE(confetti->ActiveSelf());
    }
    EXPECT_EQ(gm._finishConfettiFX.index, 0);
}

TEST(GameManagerStartUp, KeepsARunnerTheSceneAlreadyHas) {
    LevelWorld lw;
    lw.BuildScene(TestModeScene("", R"(, "hasPlayer": true)"));
    // The runner has to exist before the start, when the manager looks for one.
    auto& runner = lw.w.world.CreateObject("Runner").AddComponent<ZuvoPlayerController>();
    GameManager& gm = lw.Start();
    EXPECT_EQ(lw.w.world.FindAll<ZuvoPlayerController>(true).size(), 1u);
    EXPECT_EQ(gm._zuvoPlayerController.Get(), &runner);
    // This entry is logged when a runner has to be made, as the test above shows, so its absence
    // means that none was.
    EXPECT_FALSE(lw.w.world.services().log().Contains("Yok"));
}

TEST(GameManagerStartUp, ResetsTheLevelStateAndTotalsTheCollectedCounts) {
    struct Case {
        bool restartLevel;
        int expectedRestartCount;
    };
    // With a fresh start the restart count of 4 drops to 0; with a restart it stays at 4, neither
    // cleared nor raised here.
    for (const Case c : {Case{false, 0}, Case{true, 4}}) {
        LevelWorld lw;
        lw.context->restartLevel = c.restartLevel;
        lw.context->levelRestartCount = 4;
        lw.data().levelGameOverSeconds = 12;
        // Each field gets a value other than its reset value, so one that the start forgets shows
        // up below.
        lw.BuildScene(
            TestModeScene(R"(, "levelFinished": true, "questionIndex": 2, "handId": 1, "fingerId": 3,
            "_gameSection": "X1X2", "_taptapCount": 6,
            "_collectedCoinCount": 7, "_targetKilledCoinCount": 3, "_collectedGemCount": 4, "_collectedKeyCount": 2,
            "_totalKeyCount": 2, "_videoBonusCoinCount": 9, "_videoBonusGemCount": 9, "_videoBonusKeyCount": 9,
            "_levelCompletedCoinCount": 9, "_levelCompletedGemCount": 9, "_levelCompletedKeyCount": 9,
            "_levelFailedCoinCount": 9, "_levelFailedGemCount": 9, "_levelFailedKeyCount": 9)"));
        GameManager& gm = lw.Start();

        EXPECT_FALSE(gm.levelFinished);
        EXPECT_EQ(gm.questionIndex + gm.handId + gm.fingerId + gm._taptapCount, 0);
        EXPECT_EQ(gm._gameSection, GameSection::Running);
        EXPECT_EQ(lw.context->levelRestartCount, c.expectedRestartCount);
        // Not exactly 0, because the start already runs a frame that counts time.
        EXPECT_LT(lw.data().levelGameOverSeconds, 0.1f) << "restarted, then one frame";

        // 7 collected + 3 for targets. The nines are cleared before the total is made; otherwise
        // they would be in it.
        EXPECT_EQ(gm._totalCoinCount, 10);
        EXPECT_EQ(gm._totalGemCount, 4);
        // Unlike collected coins and gems, collected keys are cleared, so their total is 0 as
        // well.
        EXPECT_EQ(gm._collectedKeyCount, 0);
        EXPECT_EQ(gm._totalKeyCount, 0);
        EXPECT_EQ(gm._videoBonusCoinCount + gm._videoBonusGemCount + gm._videoBonusKeyCount, 0);
        EXPECT_EQ(gm._levelCompletedCoinCount + gm._levelCompletedGemCount + gm._levelCompletedKeyCount, 0);
        EXPECT_EQ(gm._levelFailedCoinCount + gm._levelFailedGemCount + gm._levelFailedKeyCount, 0);
        EXPECT_EQ(gm._collectedCoinCount, 7) << "collected counts keep their scene values";
    }
}

TEST(GameManagerStartUp, CreationLeavesTheFrameRateToThePlatformWithoutVSync) {
    LevelWorld lw;
    // A value other than the expected one, to show that the start really writes it.
    lw.w.world.time().SetTargetFrameRate(30);
    lw.LoadLevelScene();
    lw.Start();
    EXPECT_EQ(lw.w.world.time().TargetFrameRate(), -1);
    EXPECT_EQ(lw.w.world.time().VSyncCount(), 0);
}

// Stage set-up ----------------------------------------------------------------------------------------

TEST(GameManagerStageSetup, ALevelWithoutStagesCompletesAtStart) {
    LevelWorld lw;
    lw.data().levelInd = 1;  // Levels/Lv5 has no stages
    lw.LoadLevelScene();
    GameManager& gm = lw.Start();

    EXPECT_EQ(lw.w.world.runRecord().levelAsset, "Levels/Lv5");
    // Stage index 0 is already past the end of an empty list, so the same rule that ends a level
    // after its last stage applies at once.
    EXPECT_TRUE(gm.levelFinished);
    EXPECT_EQ(lw.w.world.runRecord().outcome, "completed");
    // The configured rewards are paid as at a normal completion.
    EXPECT_EQ(gm._totalCoinCount, 50);
    EXPECT_EQ(gm._totalGemCount, 5);
    const auto& haptics = lw.w.world.services().haptics().Requests();
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.back().preset, engine::HapticPreset::MediumImpact);
}

TEST(GameManagerStageSetup, ANewStageTurnsThePreviousOffWithItsSoundAndNeverMovesTheIndex) {
    LevelWorld lw;
    lw.LoadLevelScene();
    lw.AddSound(GameManager::kStageChangeSound);
    GameManager& gm = lw.Start();
    LevelManagerSimple& level = lw.level();
    EXPECT_FALSE(lw.SoundPlaying(GameManager::kStageChangeSound)) << "the first stage plays no change sound";

    // The caller moves the index; StageSetup reads it and switches the stage objects to match.
    level.stageIndex = 1;
    // Set by hand to show that a new stage clears it.
    gm._thereIsNoise = true;
    gm.StageSetup(true);
    EXPECT_FALSE(gm._thereIsNoise);
    EXPECT_FALSE(level.stages[0].stageObjects->ActiveSelf());
    EXPECT_TRUE(level.stages[1].stageObjects->ActiveSelf());
    EXPECT_TRUE(lw.SoundPlaying(GameManager::kStageChangeSound));

    // With the index unchanged, a repeated call keeps the same stage on and neither skips ahead
    // nor ends the level.
    gm.StageSetup(false);  // a further stage trigger
    EXPECT_EQ(level.stageIndex, 1);
    EXPECT_TRUE(level.stages[1].stageObjects->ActiveSelf());
    EXPECT_FALSE(gm.levelFinished);

    // There are two stages, 0 and 1, so 2 is the first index past the end.
    level.stageIndex = 2;
    gm.StageSetup(false);
    EXPECT_TRUE(gm.levelFinished) << "past the last stage the level completes";
}

// Per frame -------------------------------------------------------------------------------------------

TEST(GameManagerFrame, CountdownAboveOneCountsDownAndShowsTheSeconds) {
    LevelWorld lw;
    lw.BuildScene(TestModeScene());
    GameManager& gm = lw.Start();
    engine::Text& timer = *lw.ui()->timerValueText;
    // After 1 s about 2.5 is left and the text shows 2: the fraction is cut off, not rounded up.
    lw.level().countDownTimerDecrease = 3.5f;

    lw.w.Seconds(1.0f);
    EXPECT_NEAR(lw.level().countDownTimerDecrease, 2.5f, 0.02f);
    EXPECT_EQ(timer.text, "2");

    // Leaves about 0.9. The countdown stops at the first value of 1 or less and keeps it, without
    // being set to 1.
    lw.w.Seconds(1.6f);
    EXPECT_LE(lw.level().countDownTimerDecrease, 1.0f);
    const float stopped = lw.level().countDownTimerDecrease;
    // A text the game does not write, so an empty one afterwards must come from these frames.
    timer.text = "x";
    lw.w.Frames(3);
    EXPECT_EQ(lw.level().countDownTimerDecrease, stopped) << "at 1 or below nothing counts down";
    EXPECT_EQ(timer.text, "");
    (void)gm;
}

TEST(GameManagerFrame, CountdownAtOrBelowOneClearsTheTimerEveryFrame) {
    // The limit itself and a value below it: at exactly 1 the countdown has already ended.
    for (float start : {1.0f, 0.0f}) {
        LevelWorld lw;
        lw.BuildScene(TestModeScene());
        lw.Start();
        engine::Text& timer = *lw.ui()->timerValueText;
        lw.level().countDownTimerDecrease = start;
        for (int frame = 0; frame < 3; ++frame) {
            // Written again before each frame, which shows that the text is cleared every time and
            // not just once.
            timer.text = "x";
            lw.w.Frames(1);
            EXPECT_EQ(timer.text, "") << start << " frame " << frame;
        }
        EXPECT_EQ(lw.level().countDownTimerDecrease, start);
    }
}

// A finished level stops the countdown, the timer text and the play-time counters. A chosen sign
// stops the first two, while the time spent in the level goes on counting.
TEST(GameManagerFrame, StopsPerFrameWorkWhenTheLevelEndsOrASignIsChosen) {
    struct Case {
        const char* name;
        bool levelFinished, optionSelected;
        bool secondsCount;
    };
    for (const Case c : {Case{"finished", true, false, false}, Case{"sign chosen", false, true, true}}) {
        LevelWorld lw;
        lw.BuildScene(TestModeScene());
        GameManager& gm = lw.Start();
        engine::Text& timer = *lw.ui()->timerValueText;
        lw.level().countDownTimerDecrease = 3.5f;
        gm.levelFinished = c.levelFinished;
        gm.optionSelected = c.optionSelected;
        // Taken now because the level has already run for a moment; only the growth from here on
        // is compared.
        const float seconds = lw.data().levelCompletedSeconds;
        timer.text = "x";
        lw.w.Seconds(0.5f);
        EXPECT_EQ(lw.level().countDownTimerDecrease, 3.5f) << c.name;
        EXPECT_EQ(timer.text, "x") << c.name;
        // Half a second has passed, so a running counter has grown by more than 0.4, with a margin
        // for the frame steps.
        EXPECT_EQ(lw.data().levelCompletedSeconds > seconds + 0.4f, c.secondsCount) << c.name;
        EXPECT_EQ(lw.data().levelGameOverSeconds > 0.4f, c.secondsCount) << c.name;
    }
}

// Music and input -------------------------------------------------------------------------------------

TEST(GameManagerMusic, StartMusicPlaysTheCurrentStagesTrackOncePerLevel) {
    LevelWorld lw;
    // Music is marked as not started, and the level stands at its second stage, whose track
    // differs from the first one's.
    lw.BuildScene(TestModeScene(R"(, "musicStart": false)", R"(, "stageIndex": 1)"));
    auto* music = lw.w.world.FindFirst<GiveMeTheMusic>();
    ASSERT_NE(music, nullptr);
    // The music types 1 and 2 are used as indexes here, so three tracks are needed.
    music->stageMusics.resize(3);
    for (auto& track : music->stageMusics) track.music.clip = engine::AudioClip::Make("track", 60);
    GameManager& gm = lw.Start();
    // Set to true so that the start can be seen clearing it.
    music->musicEnd = true;

    gm.StartMusic();
    EXPECT_TRUE(gm.musicStart);
    EXPECT_FALSE(music->musicEnd);
    EXPECT_EQ(music->stageMusicIndGlobal, 2) << "stage 2's music type";

    // The first stage has music type 1, so a second call that did anything would change the index
    // from 2.
    lw.level().stageIndex = 0;
    music->musicEnd = true;
    gm.StartMusic();
    EXPECT_TRUE(music->musicEnd) << "the second call does nothing";
    EXPECT_EQ(music->stageMusicIndGlobal, 2);
}

TEST(GameManagerInput, FakeInputGivesThePlayerInputAfterItsDelay) {
    LevelWorld lw;
    lw.BuildScene(TestModeScene());
    GameManager& gm = lw.Start();
    // Called by its name, the way a delayed call or a scene event would reach it.
    engine::InvokeMethod(gm, "FakeInput");
    // 1.3 s and then 1.45 s: the input is given after a delay between the two, not at once.
    lw.w.Seconds(1.3f);
    EXPECT_FALSE(gm._playerInput);
    lw.w.Seconds(0.15f);
    EXPECT_TRUE(gm._playerInput);
}

}  // namespace
}  // namespace game::leveltest
