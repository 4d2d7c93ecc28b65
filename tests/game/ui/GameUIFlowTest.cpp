// The interface template played as a player would: every way through the level-end screens by
// pressing its buttons, with the rewarded offers completing through the publisher stand-in.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/assets/Assets.h"
#include "tests/game/ui/UiTestWorld.h"

namespace game {
namespace {

using uitest::UiWorld;

// Each test brings up a level-end panel, presses buttons by their paths and reads the result from
// the player's counters, the panel's labels, the publisher's events and the scene name given to
// the fade. In the fixture, Win and Fail open a panel and then clear the event log, so Events()
// holds only what later presses cause. A test that plays several levels calls NewLevel between
// them, which also closes the panel left under the fade. The payment test builds its own world for
// each case instead of sharing the fixture's.
constexpr const char* kDouble = "LevelCompletedPanel/Window/DoubleOffer";
constexpr const char* kNext = "LevelCompletedPanel/Window/Continue/NextButton";
constexpr const char* kClaim = "GameOverPanel/Window/Claim/ClaimButton";
constexpr const char* kClaimX2 = "GameOverPanel/Window/ClaimX2/ClaimX2Button";
constexpr const char* kNoThanks = "GameOverPanel/Window/NoThanks/NoThanksButton";
constexpr const char* kRetry = "GameOverPanel/Window/Continue/RetryButton";
constexpr const char* kChest = "RewardChestPanel/Window/Chest";
constexpr const char* kChestNext = "RewardChestPanel/Window/Opened/NextButton";

// Turns a label into its number, skipping one leading plus sign, so both "+50" and "50" give 50.
// std::stoi throws on empty text, so the label must already be filled.
int Figure(const engine::Ref<engine::Text>& label) {
    return std::stoi(label->text.substr(label->text.starts_with('+') ? 1 : 0));
}

// Tests compare this with the whole event list, so an extra event or another placement fails them.
engine::Json Rewarded(const std::string& placement) {
    return {{"event", "rewardedOffer"}, {"placement", placement}, {"completed", true}};
}

class GameUIFlow : public testing::Test {
protected:
    // Wins a level with 10 collected gems, for which the panel shows 15. The win is paid before
    // this returns, so a gem count read afterwards already includes it. A failed ASSERT leaves
    // only this helper, not the calling test.
    void Win() {
        u.level->_offerType = LevelEndOfferType::Gem;
        u.level->_collectedGemCount = 10;
        u.level->UpdateLevelCompletedCoinCount();  // what the stage end does first
        u.ui->LevelCompleted();
        u.w.Seconds(1.6f);
        ASSERT_TRUE(u.PanelOpen(u.ui->levelCompletedAnimator));
        u.w.world.services().publisher().Clear();
    }
    // Returns 1.5 seconds after the failure, and the tests that wait for the no-thanks button
    // count on from there.
    void Fail() {
        u.ui->GameOver(0);
        u.w.Seconds(1.5f);
        ASSERT_TRUE(u.PanelOpen(u.ui->gameOverAnimator));
        u.w.world.services().publisher().Clear();
    }
    // What the game-over panel shows: claim, doubled claim, no thanks, continue.
    std::string FailGroups() {
        // One digit for each group in the order of the loop, 1 when active: "1100" shows both
        // claims, "1110" adds no thanks, and "0001" leaves only continue.
        std::string s;
        for (auto* group : {&u.ui->claimOfferGOGameOver, &u.ui->x2OfferGOGameOver, &u.ui->noThanksGOGameOver,
                            &u.ui->afterRewardedContinueGOGameOver})
            s += u.Active(*group) ? '1' : '0';
        return s;
    }

    UiWorld u;
};

TEST_F(GameUIFlow, TemplateLoadsWithEveryReferenceSet) {
    std::string error;
    ASSERT_NE(u.w.world.assets().Template("UI/GameUI", &error), nullptr) << error;
    ASSERT_NE(u.ui, nullptr);
    EXPECT_EQ(u.ui->_zuvoPrefab.Get(), u.context);
    EXPECT_TRUE(u.ui->coinCountTextAnim && u.ui->gemCountIconAnim && u.ui->keyIconAnim3 &&
                u.ui->levelIdTextAnim);
    EXPECT_TRUE(u.ui->levelCompletedAnimator && u.ui->gameOverAnimator && u.ui->pauseAnimator &&
                u.ui->blackAnimator);
    EXPECT_TRUE(u.ui->claimOfferGOGameOver && u.ui->x2OfferGOGameOver && u.ui->noThanksGOGameOver &&
                u.ui->afterRewardedContinueGOGameOver && u.ui->afterRewardedContinueGO);
}

TEST_F(GameUIFlow, DoubleTheRewardThenGoNext) {
    Win();
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, "15");
    // Read after the win has paid its 15, so the doubling must add just the second 15, making the
    // 30 the label then shows.
    const int gems = u.data->gemCount;

    ASSERT_TRUE(u.Click(kDouble));
    EXPECT_EQ(u.Events(), engine::Json::array({Rewarded("LevelCompletedDouble")}));
    EXPECT_EQ(u.data->gemCount, gems + 15);
    EXPECT_EQ(u.ui->levelCompletedGemCountText->text, "30");  // the doubled figure
    EXPECT_TRUE(u.HapticRequested(engine::HapticPreset::SoftImpact));
    u.w.Frames(1);
    EXPECT_FALSE(u.Find(kDouble)->ActiveSelf());  // the offer is spent
    EXPECT_TRUE(u.Find("LevelCompletedPanel/Window/Doubled")->ActiveSelf()) << "its place says what it did";
    // Click returns false for a button that cannot be pressed, so a spent offer cannot pay twice.
    EXPECT_FALSE(u.Click(kDouble));

    ASSERT_TRUE(u.Click(kNext));
    EXPECT_EQ(u.black->sceneName, "Level");
    EXPECT_EQ(u.context->currentLevelInd, 2);
    // The panel stays under the fade until the next level starts.
    EXPECT_TRUE(u.PanelOpen(u.ui->levelCompletedAnimator));
    u.NewLevel();
    EXPECT_FALSE(u.PanelOpen(u.ui->levelCompletedAnimator));
}

TEST_F(GameUIFlow, GoNextWithoutDoublingAndTheOfferIsBackNextLevel) {
    Win();
    const int gems = u.data->gemCount;
    ASSERT_TRUE(u.Click(kNext));
    // The win was already paid when the panel opened, so Next itself must add nothing.
    EXPECT_EQ(u.data->gemCount, gems);
    EXPECT_TRUE(u.Events().empty());
    EXPECT_EQ(u.black->sceneName, "Level");

    // A doubled win leaves the offer hidden; the next win shows it again.
    u.NewLevel();
    Win();
    ASSERT_TRUE(u.Click(kDouble));
    u.w.Frames(1);
    // The method is called directly here because the Next button's own path was pressed above.
    u.ui->NextLevelExecute();
    u.NewLevel();
    Win();
    EXPECT_TRUE(u.Find(kDouble)->ActiveInHierarchy());
}

TEST_F(GameUIFlow, PaymentsStopAtTheTopOfTheCountersInsteadOfWrapping) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // Three below the limit, so the win's 15 gems would overflow an int, which is undefined for
    // signed numbers; the sum has to be capped before it is stored. The win offers gems only, so
    // the coins reach the limit later, through the doubled claim.
    u.data->coinCount = kTop - 3;
    u.data->gemCount = kTop - 3;
    Win();
    EXPECT_EQ(u.data->gemCount, kTop);
    ASSERT_TRUE(u.Click(kDouble));
    EXPECT_EQ(u.data->gemCount, kTop);
    u.ui->NextLevelExecute();
    u.NewLevel();
    Fail();
    ASSERT_TRUE(u.Click(kClaimX2));
    EXPECT_EQ(u.data->coinCount, kTop);
    EXPECT_EQ(u.data->gemCount, kTop);
}

TEST_F(GameUIFlow, FailureOffersClaimsFirstAndNoThanksLater) {
    Fail();
    EXPECT_EQ(FailGroups(), "1100");
    // Fail has used 1.5 seconds, so this check falls at 2.8 seconds after the failure and the next
    // at 3.0. The no-thanks button must appear between the two.
    u.w.Seconds(1.3f);
    EXPECT_EQ(FailGroups(), "1100");
    u.w.Seconds(0.2f);
    EXPECT_EQ(FailGroups(), "1110");
}

TEST_F(GameUIFlow, ClaimThenRetry) {
    Fail();
    ASSERT_TRUE(u.Click(kClaim));
    // The counters start at 0 in this world, so these totals are the payment itself.
    EXPECT_EQ(u.data->coinCount, 25);
    EXPECT_EQ(u.data->gemCount, 2);
    EXPECT_TRUE(u.Events().empty());  // the plain consolation is not an offer
    EXPECT_EQ(FailGroups(), "0001");

    // Set after the claim, so the stage the retry continues from must be read when Retry is
    // pressed, not when the level failed.
    u.levelManager->stageIndex = 1;
    ASSERT_TRUE(u.Click(kRetry));
    EXPECT_TRUE(u.context->restartLevel);
    EXPECT_EQ(u.context->currentStage, 1) << "the retry continues from the stage reached";
    EXPECT_EQ(u.black->sceneName, "Level");
    EXPECT_TRUE(u.HapticRequested(engine::HapticPreset::SoftImpact));
}

TEST_F(GameUIFlow, ClaimDoubledThenRetry) {
    Fail();
    ASSERT_TRUE(u.Click(kClaimX2));
    EXPECT_EQ(u.Events(), engine::Json::array({Rewarded("GameOverClaimX2")}));
    // Twice the plain claim of 25 coins and 2 gems.
    EXPECT_EQ(u.data->coinCount, 50);
    EXPECT_EQ(u.data->gemCount, 4);
    EXPECT_EQ(u.ui->levelCompletedGameOverCoinCountText->text, "+50");
    EXPECT_EQ(u.ui->levelCompletedGameOverGemCountText->text, "+4");
    EXPECT_EQ(FailGroups(), "0001");
    ASSERT_TRUE(u.Click(kRetry));
    EXPECT_EQ(u.black->sceneName, "Level");
}

TEST_F(GameUIFlow, NoThanksThenRetryPaysNothing) {
    Fail();
    // With the wait in Fail this makes 3.1 seconds, just past the point where the no-thanks button
    // appears.
    u.w.Seconds(1.6f);
    ASSERT_TRUE(u.Click(kNoThanks));
    EXPECT_EQ(FailGroups(), "0001");
    EXPECT_EQ(u.data->coinCount, 0);
    EXPECT_EQ(u.data->gemCount, 0);
    ASSERT_TRUE(u.Click(kRetry));
    EXPECT_TRUE(u.context->restartLevel);
    EXPECT_EQ(u.black->sceneName, "Level");
}

TEST_F(GameUIFlow, ASecondFailureShowsTheOffersAgainWithoutLastTimesAmounts) {
    Fail();
    ASSERT_TRUE(u.Click(kClaimX2));
    ASSERT_TRUE(u.Click(kRetry));
    u.NewLevel();
    Fail();
    // The first failure ended at "0001" with "+50" on the coin label, so both the groups and the
    // text must be reset for the second.
    EXPECT_EQ(FailGroups(), "1100");
    EXPECT_EQ(u.ui->levelCompletedGameOverCoinCountText->text, "");
}

// Every way through the end screens pays exactly the figures the panel shows at that moment.
TEST(GameUIFlowPayments, EveryOfferPaysWhatItsPanelShows) {
    struct Case {
        const char* name;
        bool win;
        // Must be one of the path constants above, not an equal string, because the doubling
        // factor is chosen by comparing pointers.
        const char* press;  // the offer taken, or null
    };
    for (const Case& c : {Case{"win", true, nullptr}, Case{"win doubled", true, kDouble},
                          Case{"failure claimed", false, kClaim}, Case{"failure claimed doubled", false, kClaimX2}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one case's payments and spent offers out of the next.
        UiWorld u;
        // Read before the level ends, unlike in the tests above, so the differences below include
        // the payment a win makes by itself.
        const int coins = u.data->coinCount, gems = u.data->gemCount;
        if (c.win) {
            u.level->_offerType = LevelEndOfferType::Both;  // what the level scene offers
            u.level->_collectedCoinCount = 30;
            u.level->_collectedGemCount = 2;
            u.level->UpdateLevelCompletedCoinCount();
            u.ui->LevelCompleted();
        } else {
            u.ui->GameOver(0);
        }
        u.w.Seconds(1.6f);
        // These refer to the labels, not to their text, so calling Figure again after the press
        // reads the updated number.
        const engine::Ref<engine::Text>& coinFigure =
            c.win ? u.ui->levelCompletedCoinCountText : u.ui->levelFailedCoinCount;
        const engine::Ref<engine::Text>& gemFigure = c.win ? u.ui->levelCompletedGemCountText : u.ui->levelFailedGemCount;
        ASSERT_TRUE(coinFigure && gemFigure);
        ASSERT_TRUE(coinFigure->gameObject().ActiveInHierarchy() && gemFigure->gameObject().ActiveInHierarchy());
        const int shownCoins = Figure(coinFigure), shownGems = Figure(gemFigure);
        // Zero would satisfy the doubling check below without proving anything, since twice 0 is
        // 0.
        EXPECT_GT(shownCoins, 0);
        EXPECT_GT(shownGems, 0);
        if (c.press) {
            ASSERT_TRUE(u.Click(c.press));
        }
        u.w.Frames(1);
        // The full payment must equal the figure now on the panel: a doubled failure claim showing
        // 25 coins at first must end with 50 on the label and 50 more in the counter.
        EXPECT_EQ(u.data->coinCount - coins, Figure(coinFigure));
        EXPECT_EQ(u.data->gemCount - gems, Figure(gemFigure));
        if (c.press) {
            // Every doubling offer doubles both figures; a plain claim pays what it showed.
            const int factor = c.press == kClaim ? 1 : 2;
            EXPECT_EQ(Figure(coinFigure), factor * shownCoins);
            EXPECT_EQ(Figure(gemFigure), factor * shownGems);
        }
    }
}

// Reward chest ---------------------------------------------------------------------------------------

TEST_F(GameUIFlow, ThreeKeysOpenAChestBeforeTheNextLevel) {
    // Two banked keys and one from this level make three once the win banks them, which is just
    // enough for a chest.
    u.data->keyCount = 2;
    u.level->_collectedKeyCount = 1;
    Win();
    EXPECT_EQ(u.data->keyCount, 3);
    ASSERT_TRUE(u.ui->ChestDue());

    ASSERT_TRUE(u.Click(kNext));
    EXPECT_TRUE(u.PanelOpen(u.ui->rewardChestAnimator));
    EXPECT_FALSE(u.PanelOpen(u.ui->levelCompletedAnimator)) << "the chest takes the panel's place";
    EXPECT_TRUE(u.black->sceneName.empty()) << "the chest comes before the fade";
    EXPECT_FALSE(u.Click(kChestNext)) << "not before the chest is opened";

    // Read again after the win has paid, so the differences below hold the chest's payment alone.
    const int coins = u.data->coinCount, gems = u.data->gemCount;
    ASSERT_TRUE(u.Click(kChest));
    EXPECT_EQ(u.data->keyCount, 0);
    EXPECT_EQ(u.data->coinCount - coins, Figure(u.ui->chestCoinCountText));
    EXPECT_EQ(u.data->gemCount - gems, Figure(u.ui->chestGemCountText));
    // The expected payment is taken from the labels, so only this lower bound for the coins is
    // fixed here.
    EXPECT_GE(Figure(u.ui->chestCoinCountText), 100);
    EXPECT_TRUE(u.Active(u.ui->chestOpenedGO));
    EXPECT_FALSE(u.Active(u.ui->keyIcon1)) << "the spent keys leave the HUD";
    // The chest still accepts the press after opening, so the handler itself must refuse to pay
    // again.
    ASSERT_TRUE(u.Click(kChest));  // a second tap pays nothing more
    EXPECT_EQ(u.data->coinCount - coins, Figure(u.ui->chestCoinCountText));

    u.w.Seconds(1);
    ASSERT_TRUE(u.Click(kChestNext));
    EXPECT_EQ(u.black->sceneName, "Level");
    // The same index as after a win without a chest, so the detour must advance the level only
    // once.
    EXPECT_EQ(u.context->currentLevelInd, 2);
    u.NewLevel();
    EXPECT_FALSE(u.PanelOpen(u.ui->rewardChestAnimator));
}

TEST_F(GameUIFlow, KeysOfAFailedLevelAreLostAndFewerThanThreeOpenNothing) {
    // One banked key and three from the level would be enough for a chest, so an unchanged count
    // after the failure shows that the level's keys were not banked.
    u.data->keyCount = 1;
    u.level->_collectedKeyCount = 3;
    // Slots are filled from the banked count onwards: 1 banked plus 2 from the level reaches the
    // third icon.
    u.ui->ActivateKey(2);  // the level's second key fills the slot after the banked one
    EXPECT_TRUE(u.ui->keyIcon3->ActiveSelf());
    Fail();
    EXPECT_EQ(u.data->keyCount, 1);
    EXPECT_TRUE(u.ui->keyIcon1->ActiveSelf());
    EXPECT_FALSE(u.ui->keyIcon2->ActiveSelf()) << "a failure's keys leave the HUD";
    u.ui->RetryLevelExecute();
    u.NewLevel();
    // The surviving key and this one make two, one short of a chest, so Next must go straight to
    // the fade.
    u.level->_collectedKeyCount = 1;
    Win();
    EXPECT_EQ(u.data->keyCount, 2);
    // The HUD's slots show the banked keys as the next level starts.
    u.ui->ActivateKey(0);
    EXPECT_TRUE(u.ui->keyIcon2->ActiveSelf());
    EXPECT_FALSE(u.ui->keyIcon3->ActiveSelf());
    ASSERT_TRUE(u.Click(kNext));
    EXPECT_FALSE(u.PanelOpen(u.ui->rewardChestAnimator));
    EXPECT_EQ(u.black->sceneName, "Level");
}

}  // namespace
}  // namespace game
