// Level-complete and game-over screens: progression, payouts, publisher events, panels, offers,
// the ways out, and one end report per level.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/services/DebugLog.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "tests/game/ui/UiTestWorld.h"

namespace game {
namespace {

using uitest::UiWorld;

// Drives a level to its end through LevelCompleted or GameOver and follows what happens next. The
// report is recorded at once, the panel opens after a delay, a claim or double changes the saved
// wallet, and Next, Retry or Menu sets the run context and names the scene to load. The first end
// report of a level wins, and NewLevel plays the part of the reloaded scene, which makes the
// interface ready to report again. Saved data, run context and level counters are the shared state
// the checks read. Finished builds the publisher event they compare with, scoring 100 for a win
// and 50 for a failure.
engine::Json Finished(bool completed, int score) {
    return {{"event", "levelFinished"}, {"completed", completed}, {"score", score}};
}

// Level progression -------------------------------------------------------------------------------

struct ProgressionCase {
    const char* name;
    // The furthest level in the save, as opposed to the one being played in the next field; the
    // two differ in a replay.
    int saved;
    int played;
    // Length of the level order. Completing its last level keeps the saved number within it and
    // turns random mode on.
    int ordered;
    // Set for a level that can be completed without moving the saved number.
    bool dontIncrease;
    int expectedSaved;
    bool expectedRandom;
};

// Prints the case name in failure output, in place of the struct's bytes.
void PrintTo(const ProgressionCase& c, std::ostream* os) {
    *os << c.name;
}

class Progression : public testing::TestWithParam<ProgressionCase> {};

// Each row completes one level and checks the saved number, random mode and the gem payout
// together, since all three come out of the same LevelCompleted call.
TEST_P(Progression, CompletingALevelAdvancesTheFurthestLevelOnly) {
    const ProgressionCase c = GetParam();
    UiWorld u([&](GameDatas& d, GameConfig& config) {
        d.levelInd = c.saved;
        // Every entry is the same level, 1, because progression depends on how many entries there
        // are and not on which.
        config.levelOrder.assign(static_cast<size_t>(c.ordered), 1);
    });
    // Set after construction, so the played level can differ from the saved one that the world
    // started with.
    u.context->currentLevelInd = c.played;
    u.levelManager->dontIncreaseLevelId = c.dontIncrease;
    // 10 gems times a finish multiplier of 3 make the 30 expected below.
    u.level->_totalGemCount = 10;
    u.level->_X1X2Value = 3;
    const int gemsBefore = u.data->gemCount;

    u.ui->LevelCompleted();
    EXPECT_EQ(u.data->levelInd, c.expectedSaved);
    EXPECT_EQ(u.data->randomizeLevel, c.expectedRandom);
    EXPECT_EQ(u.data->gemCount, gemsBefore + 30);  // gems are paid in every case
    EXPECT_TRUE(u.level->levelFinished);
}

// A replay of 3 with 8 saved stays at 8. A save of 12 against an order of 10 is pulled back to 10
// and enters random mode, as finishing level 20 of 20 does without moving the number.
INSTANTIATE_TEST_SUITE_P(Cases, Progression,
                         testing::Values(ProgressionCase{"NextLevel", 5, 5, 20, false, 6, false},
                                         ProgressionCase{"LastOrderedLevel", 20, 20, 20, false, 20, true},
                                         ProgressionCase{"ReplayOfAnEarlierLevel", 8, 3, 20, false, 8, false},
                                         ProgressionCase{"LevelThatKeepsTheNumber", 5, 5, 20, true, 5, false},
                                         ProgressionCase{"SavedPastAShrunkOrder", 12, 12, 10, false, 10,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Completion ---------------------------------------------------------------------------------------

TEST(UIManagerLevelEnd, CompletionReportsAndOpensThePanelAfterOneAndAHalfSeconds) {
    UiWorld u;
    u.level->_totalCoinCount = 120;
    u.level->_totalGemCount = 7;
    u.ui->LevelCompleted();
    // The whole array is compared, so a duplicate or additional event fails too.
    EXPECT_EQ(u.Events(), engine::Json::array({Finished(true, 100)}));
    EXPECT_EQ(u.context->levelFinished, 1);
    // The outcome is recorded with the report, while levelEnded below waits for the panel.
    EXPECT_EQ(u.w.world.runRecord().outcome, "completed");

    // 1.4 seconds and then 0.2 more put the two checks on either side of the 1.5 second delay.
    u.w.Seconds(1.4f);
    EXPECT_FALSE(u.PanelOpen(u.ui->levelCompletedAnimator));
    EXPECT_FALSE(u.w.world.runRecord().levelEnded);
    u.w.Seconds(0.2f);
    EXPECT_TRUE(u.PanelOpen(u.ui->levelCompletedAnimator));
    EXPECT_TRUE(u.w.world.runRecord().levelEnded);
    // The panel's opening fills its amounts and shows the stars.
    EXPECT_EQ(u.ui->levelCompletedCoinCountText->text, "120");
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, "7");
    EXPECT_TRUE(u.Active(u.ui->levelCompletedStar1));
    EXPECT_TRUE(u.Active(u.ui->levelCompletedStar3));
}

TEST(UIManagerLevelEnd, TestModeCompletesWithoutPublisherEventOrRunCount) {
    UiWorld u;
    // Test mode suppresses the event and the run count but nothing the player sees: the level
    // still advances from 1 to 2 and the panel opens.
    u.level->test = true;
    u.ui->LevelCompleted();
    EXPECT_TRUE(u.Events().empty());
    EXPECT_EQ(u.context->levelFinished, 0);
    EXPECT_EQ(u.data->levelInd, 2);
    u.w.Seconds(1.6f);
    EXPECT_TRUE(u.PanelOpen(u.ui->levelCompletedAnimator));
}

TEST(UIManagerLevelEnd, RatingIsAskedOnEveryThirdCompletionPastLevelThree) {
    struct Case {
        int savedLevel, completed;
        bool asks;
    };
    // The saved level must be above 3 and the completion count a positive multiple of 3. {3, 3}
    // fails on the level, {4, 2} on the count, and {9, 0} shows that zero does not pass as a
    // multiple.
    for (const Case& c : {Case{4, 1, false}, Case{4, 2, false}, Case{4, 3, true}, Case{3, 3, false},
                          Case{1, 6, false}, Case{9, 6, true}, Case{9, 0, false}}) {
        EXPECT_EQ(UIManager::AsksForRating(c.savedLevel, c.completed), c.asks)
            << "level " << c.savedLevel << ", completion " << c.completed;
    }
}

TEST(UIManagerLevelEnd, EachLevelOfTheRunCountsOneCompletion) {
    UiWorld u;
    for (int i = 1; i <= 3; ++i) {
        u.ui->LevelCompleted();
        u.ui->LevelCompleted();  // a second report of the same level
        EXPECT_EQ(u.context->levelFinished, i);
        // A new level lets the next completion count, while the run context keeps its total.
        u.NewLevel();
    }
}

// Rewarded double ------------------------------------------------------------------------------------

struct DoubleCase {
    const char* name;
    // Kept as an int so that a row can hold 5, a value the payout does not recognise.
    int offerType;
    // Gains relative to the wallet before the double; the two texts are the full amounts the
    // labels show afterwards.
    int coinsGained, gemsGained;
    const char* coinText;
    const char* gemText;
};

void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no state of its own; the row supplies everything that differs.
class DoubleOffer : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleOffer, PaysTheChosenCurrencyOnce) {
    const DoubleCase c = GetParam();
    UiWorld u;
    u.level->_offerType = static_cast<LevelEndOfferType>(c.offerType);
    // Total and collected amounts are set alike, as for a level whose whole reward was picked up.
    u.level->_totalCoinCount = 40;
    u.level->_totalGemCount = 10;
    u.level->_collectedCoinCount = 40;
    u.level->_collectedGemCount = 10;
    // No panel is opened in this test, so the labels are given by hand the amounts a finished
    // level would show.
    u.ui->levelCompletedCoinCountText->SetText("40");
    u.ui->levelCompletedGemCountText->SetText("10");
    // Hidden first, so that its being active later can be credited to the double.
    u.ui->afterRewardedContinueGO->SetActive(false);
    const int coins = u.data->coinCount, gems = u.data->gemCount;

    u.ui->DoubleOfferEarned();
    EXPECT_TRUE(u.ui->afterRewardedContinueGO->ActiveSelf());
    EXPECT_TRUE(u.w.world.services().log().Contains("Gelmemeli"));
    EXPECT_EQ(u.data->coinCount - coins, c.coinsGained);
    EXPECT_EQ(u.data->gemCount - gems, c.gemsGained);
    EXPECT_EQ(u.ui->levelCompletedCoinCountText->text, c.coinText);
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, c.gemText);
    // The level's totals grow by the same amount as the wallet, which keeps later readers of the
    // totals in step with what was paid.
    EXPECT_EQ(u.level->_totalCoinCount, 40 + c.coinsGained);
    EXPECT_EQ(u.level->_totalGemCount, 10 + c.gemsGained);
}

// The offer decides what doubles: 40 coins become 80 on the label and add 40 to the wallet, and 10
// gems become 20 and add 10. An unknown type pays nothing and leaves both labels alone.
INSTANTIATE_TEST_SUITE_P(Types, DoubleOffer,
                         testing::Values(DoubleCase{"Gem", 1, 0, 10, "40", "20"},
                                         DoubleCase{"Coin", 0, 40, 0, "80", "10"},
                                         DoubleCase{"Both", 2, 40, 10, "80", "20"},
                                         DoubleCase{"Unknown", 5, 0, 0, "40", "10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIManagerLevelEnd, DoubleOfferUsesItsMultiplier) {
    UiWorld u;
    // With a multiplier of 3 the 10 gems become 30, of which 20 are the bonus.
    u.ui->doubleGemMultiplayer = 3;
    u.level->_offerType = LevelEndOfferType::Gem;
    u.level->_collectedGemCount = 10;
    // Brings the level's gem total up to date with the collected count, which the double builds
    // on.
    u.level->UpdateGemCount();
    u.ui->DoubleOfferEarned();
    EXPECT_EQ(u.level->_videoBonusGemCount, 20);
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, "30");
    // The wallet receives just the bonus, because LevelCompleted, which pays the first 10, is not
    // called here.
    EXPECT_EQ(u.data->gemCount, 20);
}

// What the panels show is what is paid ------------------------------------------------------------

int Shown(const engine::Ref<engine::Text>& label) {
    // Some labels carry a plus sign, as in "+25", and others do not, so it is skipped to compare
    // amounts. stoi throws on an empty label, which fails the test.
    return std::stoi(label->text.substr(label->text.starts_with('+') ? 1 : 0));
}

TEST(UIManagerLevelEnd, AWinPaysTheFiguresItsPanelShowsAlsoAfterTheDouble) {
    struct Case {
        const char* name;
        LevelEndOfferType offer;
        int multiplier;
    };
    // The third case checks that the finish multiplier and the double combine: 5 gems times 3 are
    // 15, and the double makes them 30.
    for (const Case& c :
         {Case{"gem offer", LevelEndOfferType::Gem, 1}, Case{"coin offer", LevelEndOfferType::Coin, 1},
          Case{"gem offer, x3 finish", LevelEndOfferType::Gem, 3}}) {
        SCOPED_TRACE(c.name);
        UiWorld u;
        u.level->_offerType = c.offer;
        u.level->_X1X2Value = c.multiplier;
        u.level->UpdateLevelCompletedCoinCount();  // 50 coins, 5 gems
        // The wallet is recorded before the win, so both later comparisons cover everything paid
        // since then.
        const int coins = u.data->coinCount, gems = u.data->gemCount;
        u.ui->LevelCompleted();
        // The amounts are filled in when the panel opens, so they are read after the 1.5 second
        // delay.
        u.w.Seconds(1.6f);
        const int shownCoins = Shown(u.ui->levelCompletedCoinCountText);
        const int shownGems = Shown(u.ui->levelCompletedGemCountText);
        EXPECT_EQ(shownCoins, 50);
        // The finish multiplier applies to gems; the coins stay at 50 in all three cases.
        EXPECT_EQ(shownGems, 5 * c.multiplier);
        EXPECT_EQ(u.data->coinCount - coins, shownCoins);
        EXPECT_EQ(u.data->gemCount - gems, shownGems);

        u.ui->DoubleOfferEarned();
        u.w.Frames(1);
        const bool gemOffer = c.offer == LevelEndOfferType::Gem;
        EXPECT_EQ(Shown(u.ui->levelCompletedCoinCountText), gemOffer ? shownCoins : 2 * shownCoins);
        EXPECT_EQ(Shown(u.ui->levelCompletedGemCountText), gemOffer ? 2 * shownGems : shownGems);
        // Label and wallet are compared directly, so a double that paid one amount and showed
        // another would fail even if the label itself were right.
        EXPECT_EQ(u.data->coinCount - coins, Shown(u.ui->levelCompletedCoinCountText));
        EXPECT_EQ(u.data->gemCount - gems, Shown(u.ui->levelCompletedGemCountText));
    }
}

// A claim pays at most half a win, so even the doubled claim pays no more than a plain win
// (50 coins, 5 gems), whatever the economy says.
TEST(UIManagerLevelEnd, AFailureIsWorthLessThanAWin) {
    struct Case {
        const char* name;
        // What the economy config offers, followed by what a single claim is expected to pay after
        // the limit.
        int failedCoins, failedGems;
        int claimCoins, claimGems;
    };
    // Half of 50 coins is 25 and half of 5 gems, in whole numbers, is 2. So 40 and 5 are cut to 25
    // and 2, while 10 and 1 lie below the limit and pass unchanged.
    for (const Case& c : {Case{"shipped economy", 25, 2, 25, 2}, Case{"generous consolation", 40, 5, 25, 2},
                          Case{"small consolation", 10, 1, 10, 1}}) {
        for (int doubled : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (doubled ? ", doubled" : ""));
            UiWorld u([&](GameDatas&, GameConfig& config) {
                config.dynamicConfig->LevelFailedCC = c.failedCoins;
                config.dynamicConfig->LevelFailedGC = c.failedGems;
            });
            u.ui->GameOver(0);
            // The amount is visible as soon as the level fails and is that of a single claim.
            EXPECT_EQ(Shown(u.ui->levelFailedGemCount), c.claimGems);
            u.w.Seconds(1.5f);
            if (doubled)
                u.ui->GameOverClaimX2Earned();
            else
                u.ui->GameOverClaimEarned();
            const int factor = doubled ? 2 : 1;
            // The wallet starts at zero, so its content is the claim itself.
            EXPECT_EQ(u.data->coinCount, factor * c.claimCoins);
            EXPECT_EQ(u.data->gemCount, factor * c.claimGems);
            EXPECT_EQ(Shown(u.ui->levelCompletedGameOverCoinCountText), u.data->coinCount);
            EXPECT_EQ(Shown(u.ui->levelCompletedGameOverGemCountText), u.data->gemCount);
            // Doubled at the limit, a claim reaches 2 * 25 = 50 coins and 2 * 2 = 4 gems, which
            // still does not exceed the win.
            EXPECT_LE(u.data->coinCount, 50);
            EXPECT_LE(u.data->gemCount, 5);
        }
    }
}

// Failure --------------------------------------------------------------------------------------------

TEST(UIManagerLevelEnd, GameOverFillsTheCountersAndOpensThePanelAfter1_4Seconds) {
    UiWorld u;
    // Starting from 2 shows that a failure adds to the restart count instead of setting it.
    u.context->levelRestartCount = 2;
    // Gems picked up before the failure count towards the total, 3 + 2 = 5, but not towards the
    // claim, which stays at 2.
    u.level->_collectedGemCount = 3;
    // This flag and the continue button below start in the opposite state, so a change has to come
    // from GameOver.
    u.music->musicEnd = false;
    u.ui->afterRewardedContinueGOGameOver->SetActive(false);

    u.ui->GameOver(1);
    EXPECT_TRUE(u.level->levelFinished);
    EXPECT_TRUE(u.ui->gameOver);
    EXPECT_EQ(u.context->levelRestartCount, 3);
    // Only the consolation enters the counters, and the panel shows what a claim pays; nothing
    // is paid yet.
    EXPECT_EQ(u.level->_levelCompletedCoinCount, 0);
    EXPECT_EQ(u.level->_levelFailedCoinCount, 25);
    EXPECT_EQ(u.level->_levelFailedGemCount, 2);
    EXPECT_EQ(u.level->_totalCoinCount, 25);
    EXPECT_EQ(u.level->_totalGemCount, 5);
    EXPECT_EQ(u.ui->levelFailedGemCount->text, "2");
    EXPECT_EQ(u.ui->titleText->text, "Level Failed");
    EXPECT_TRUE(u.music->musicEnd);
    EXPECT_EQ(u.Events(), engine::Json::array({Finished(false, 50)}));
    EXPECT_EQ(u.w.world.runRecord().outcome, "failed");
    // The wallet is untouched at this point; a claim is what pays.
    EXPECT_EQ(u.data->coinCount, 0);

    // 1.3 and then 1.5 seconds lie on either side of the panel's 1.4 second delay.
    u.w.Seconds(1.3f);
    EXPECT_FALSE(u.PanelOpen(u.ui->gameOverAnimator));
    u.w.Seconds(0.2f);
    EXPECT_TRUE(u.PanelOpen(u.ui->gameOverAnimator));
    EXPECT_TRUE(u.w.world.runRecord().levelEnded);
}

TEST(UIManagerLevelEnd, GameOverReportsAlsoInTestMode) {
    UiWorld u;
    // Unlike a completion, a failure sends its event even with this flag set.
    u.level->test = true;
    u.ui->GameOver(0);
    EXPECT_EQ(u.Events(), engine::Json::array({Finished(false, 50)}));
}

TEST(UIManagerLevelEnd, FailureClaimsPayTheConsolationOnceOrDoubled) {
    struct Case {
        const char* name;
        // A pointer to a member function lets the plain and the doubled claim go through the same
        // checks.
        void (UIManager::*claim)();
        int coins, gems;
        const char* coinText;
        const char* gemText;
    };
    for (const Case& c : {Case{"claim", &UIManager::GameOverClaimEarned, 25, 2, "+25", "+2"},
                          Case{"doubled", &UIManager::GameOverClaimX2Earned, 50, 4, "+50", "+4"}}) {
        SCOPED_TRACE(c.name);
        UiWorld u;
        u.ui->GameOver(0);
        // Past the 1.4 second delay, so the panel with its offers is open before the claim.
        u.w.Seconds(1.5f);
        ASSERT_TRUE(u.Active(u.ui->claimOfferGOGameOver));

        (u.ui->*c.claim)();
        EXPECT_EQ(u.data->coinCount, c.coins);
        EXPECT_EQ(u.data->gemCount, c.gems);
        EXPECT_EQ(u.ui->levelCompletedGameOverCoinCountText->text, c.coinText);
        EXPECT_EQ(u.ui->levelCompletedGameOverGemCountText->text, c.gemText);
        // Either claim removes both offers, which leaves no second payout to choose, and puts the
        // continue button in their place on the still open panel.
        EXPECT_FALSE(u.Active(u.ui->claimOfferGOGameOver));
        EXPECT_FALSE(u.Active(u.ui->x2OfferGOGameOver));
        EXPECT_TRUE(u.Active(u.ui->afterRewardedContinueGOGameOver));
        EXPECT_TRUE(u.PanelOpen(u.ui->gameOverAnimator));

        // A claim before "No thanks" appeared keeps it away.
        u.w.Seconds(2);
        EXPECT_FALSE(u.Active(u.ui->noThanksGOGameOver));
    }
}

// Ways out ---------------------------------------------------------------------------------------------

TEST(UIManagerLevelEnd, NextAndRetryRestoreTimeResetTheInterfaceAndReloadTheLevel) {
    struct Case {
        const char* name;
        void (UIManager::*action)();
        bool restartLevel;
        int levelAfter;
    };
    for (const Case& c : {Case{"next", &UIManager::NextLevelExecute, false, 6},
                          Case{"retry", &UIManager::RetryLevelExecute, true, 5}}) {
        SCOPED_TRACE(c.name);
        UiWorld u;
        u.context->currentLevelInd = 5;
        // Starts as the opposite of the expected value, so an action that forgot to write it would
        // fail.
        u.context->restartLevel = !c.restartLevel;
        u.ui->GameOver(0);
        u.w.Seconds(1.5f);
        // Sound 7 is started and time is stopped, to show that leaving ends the running sounds and
        // restores the clock; sound 50 is the one the action itself plays.
        u.noise->PlaySFX(7);
        u.w.world.time().SetTimeScale(0);

        (u.ui->*c.action)();
        EXPECT_EQ(u.w.world.time().TimeScale(), 1);
        EXPECT_FALSE(u.Playing(7));
        EXPECT_TRUE(u.Playing(50));
        EXPECT_EQ(u.context->restartLevel, c.restartLevel);
        // Next moves the run from 5 to 6 even after a failure, while Retry stays at 5.
        EXPECT_EQ(u.context->currentLevelInd, c.levelAfter);
        EXPECT_EQ(u.black->sceneName, "Level");
        // The interface resets when the reloaded level starts.
        u.NewLevel();
        EXPECT_FALSE(u.ui->gameOver);
        EXPECT_FALSE(u.PanelOpen(u.ui->gameOverAnimator));
    }
}

// The fade covers the old scene before the new level's label and hint appear.
TEST(UIManagerLevelEnd, NextShowsTheNewLevelsLabelAndHintOnlyWhenItStarts) {
    UiWorld u(
        [](GameDatas&, GameConfig& config) { config.gamePlayJoysticMode = GamePlayJoysticMode::Swipe; });
    u.ui->handPointerMovementswipe->SetActive(false);  // as the first steering leaves it
    u.ui->LevelCompleted();
    u.w.Seconds(1.6f);
    // The save has already moved to 2, so a label refreshed too early would read "LEVEL 2" in the
    // checks after NextLevelExecute.
    ASSERT_EQ(u.data->levelInd, 2);

    u.ui->NextLevelExecute();
    u.w.Frames(3);
    EXPECT_EQ(u.ui->levelId->text, "LEVEL 1");
    EXPECT_FALSE(u.Active(u.ui->handPointerMovementswipe));
    // The finished level's panel stays in place under the fade and closes with the new level's
    // start.
    EXPECT_TRUE(u.PanelOpen(u.ui->levelCompletedAnimator));

    u.NewLevel();
    EXPECT_EQ(u.ui->levelId->text, "LEVEL 2");
    EXPECT_TRUE(u.Active(u.ui->handPointerMovementswipe));
    EXPECT_FALSE(u.PanelOpen(u.ui->levelCompletedAnimator));
}

TEST(UIManagerLevelEnd, RandomModeDrawsAnotherLevelOrTheOnlyCandidate) {
    struct Case {
        // The first level that random mode may draw, the length of the order and the level just
        // played.
        int minStart, ordered, played;
        std::set<int> allowed;
    };
    // From 2 to 5 without the played 3 leaves 2, 4 and 5. With 4 as the sole candidate it repeats,
    // and a start of 7 beyond an order of 4 falls back to 4. From 1 to 2 with 1 played, 2 remains.
    for (const Case& c :
         {Case{2, 5, 3, {2, 4, 5}}, Case{4, 4, 4, {4}}, Case{7, 4, 4, {4}}, Case{1, 2, 1, {2}}}) {
        UiWorld u([&](GameDatas& d, GameConfig& config) {
            d.randomizeLevel = true;
            config.minRandomLevelStart = c.minStart;
            config.levelOrder.assign(static_cast<size_t>(c.ordered), 1);
        });
        std::set<int> seen;
        // 40 draws make it practically certain that each allowed level turns up; with three
        // equally likely levels, one is missed less than once in a million runs.
        for (int i = 0; i < 40; ++i) {
            // NextLevelExecute overwrites the current level, so it is set back before each draw;
            // otherwise the excluded level would change from draw to draw.
            u.context->currentLevelInd = c.played;
            u.ui->NextLevelExecute();
            seen.insert(u.context->currentLevelInd);
        }
        EXPECT_EQ(seen, c.allowed) << "from " << c.minStart << " to " << c.ordered << ", played " << c.played;
    }
}

TEST(UIManagerLevelEnd, ContinueKeepsTheStageAndMenuFadesToTheMenu) {
    UiWorld u;
    // The stage reached is copied into the run context, which outlives the scene, so the restart
    // can begin there.
    u.levelManager->stageIndex = 2;
    u.ui->ContinueBtnExecute();
    EXPECT_EQ(u.context->currentStage, 2);
    EXPECT_TRUE(u.context->restartLevel);
    EXPECT_TRUE(u.Playing(50));
    EXPECT_EQ(u.black->sceneName, "");  // loads nothing

    u.w.world.time().SetTimeScale(0);
    u.ui->MenuBtn();
    // MenuBtn already restores the clock and gives the haptic feedback; the scene change comes
    // with MenuBtnExecute.
    EXPECT_EQ(u.w.world.time().TimeScale(), 1);
    EXPECT_TRUE(u.HapticRequested(engine::HapticPreset::SoftImpact));
    u.ui->MenuBtnExecute();
    // Continue set this to true above, and leaving for the menu has to clear it.
    EXPECT_FALSE(u.context->restartLevel);
    EXPECT_EQ(u.black->sceneName, "Menu");
}

TEST(UIManagerLevelEnd, MenuEndsAStageSlowMotionBeforeItFadesOut) {
    UiWorld u;
    auto* slow = &u.w.world.CreateObject("SlowMotion").AddComponent<CamSlowMotionDelay>();
    slow->SlowMotionEffect(5);
    // The effect needs to be running before the menu ends it; the assertion below stops the test
    // if it is not.
    u.w.Frames(2);
    ASSERT_TRUE(u.context->slowMotionEffect);
    u.ui->MenuBtn();
    u.ui->MenuBtnExecute();
    EXPECT_FALSE(u.context->slowMotionEffect);  // the fade's sounds play at normal pitch
    EXPECT_FALSE(slow->Running());
    // A second later the time scale is still 1, so nothing left of the effect slows the game down
    // again.
    u.w.Seconds(1);
    EXPECT_EQ(u.w.world.time().TimeScale(), 1);
}

// One end report per level ---------------------------------------------------------------------------

TEST(UIManagerLevelEnd, ASecondFailureReportIsIgnored) {
    UiWorld u;
    u.ui->GameOver(1);
    u.ui->GameOver(0);
    EXPECT_EQ(u.context->levelRestartCount, 1);
    EXPECT_EQ(u.Events().size(), 1u);
    // One delayed panel opening is pending. A second routine would mean that the ignored report
    // had started its own.
    EXPECT_EQ(u.ui->RunningRoutineCount(), 1);
}

TEST(UIManagerLevelEnd, AWinFollowedByAFailureKeepsTheWin) {
    UiWorld u;
    u.ui->LevelCompleted();
    u.ui->GameOver(1);
    EXPECT_FALSE(u.ui->gameOver);
    EXPECT_EQ(u.context->levelRestartCount, 0);
    EXPECT_EQ(u.Events(), engine::Json::array({Finished(true, 100)}));
    EXPECT_EQ(u.w.world.runRecord().outcome, "completed");
    // Longer than both panel delays, so the panel of the ignored failure would have opened by now.
    u.w.Seconds(2);
    EXPECT_TRUE(u.PanelOpen(u.ui->levelCompletedAnimator));
    EXPECT_FALSE(u.PanelOpen(u.ui->gameOverAnimator));
}

TEST(UIManagerLevelEnd, AFailureFollowedByAWinKeepsTheFailure) {
    UiWorld u;
    // Gems that a win would pay; the wallet has to stay at zero because the failure came first.
    u.level->_totalGemCount = 4;
    u.ui->GameOver(1);
    u.ui->LevelCompleted();
    EXPECT_EQ(u.data->levelInd, 1);
    EXPECT_EQ(u.data->gemCount, 0);
    EXPECT_EQ(u.Events(), engine::Json::array({Finished(false, 50)}));
    u.w.Seconds(2);
    EXPECT_FALSE(u.PanelOpen(u.ui->levelCompletedAnimator));
}

// The duel marks its level finished before its stage end reports the win.
TEST(UIManagerLevelEnd, ALevelAlreadyMarkedFinishedStillCompletes) {
    UiWorld u;
    // levelFinished alone must not block the report: it can be set before the interface hears of
    // the win, so repeated reports have to be recognised in another way.
    u.level->levelFinished = true;
    u.ui->LevelCompleted();
    EXPECT_EQ(u.data->levelInd, 2);
    EXPECT_EQ(u.Events(), engine::Json::array({Finished(true, 100)}));
}

TEST(UIManagerLevelEnd, TheNextLevelReportsAgain) {
    UiWorld u;
    u.ui->GameOver(0);
    u.ui->RetryLevelExecute();
    // The level start clears the record of the first report. Without it the second GameOver would
    // be ignored and both counts below would stay at 1.
    u.NewLevel();
    u.ui->GameOver(0);
    EXPECT_EQ(u.context->levelRestartCount, 2);
    EXPECT_EQ(u.Events().size(), 2u);
}

}  // namespace
}  // namespace game

namespace game::uitest {
namespace {

// The text is worked out anew from the level's total and multiplier at each call: 7 * 3 = 21, and
// then 7 again, not a multiple of the 21 shown before. A multiplier of 0 counts as 1.
TEST(UIManagerLevelEnd, TheSuccessScreenShowsTheGemsTimesTheMultiplierReached) {
    UiWorld u;
    u.level->_totalGemCount = 7;
    u.level->SetX1X2Value(3);
    u.ui->UpdateLevelEndGemTextSuccess();
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, "21");
    u.level->SetX1X2Value(0);  // a finish with no hit leaves the plain reward
    u.ui->UpdateLevelEndGemTextSuccess();
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, "7");
}

}  // namespace
}  // namespace game::uitest
