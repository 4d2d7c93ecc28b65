/*
 * Plays the sign duel in a small hand-built level, from single rules up to whole duels won and
 * lost. A JSON scene supplies the hands, the timing bar, the opponent and a DuelController whose
 * steps last half a second each, and the waits in the tests are chosen around those half seconds.
 * The rule tests set both selections on the GameManager and report the end of the win-lose
 * animation themselves. The whole-duel tests call StartDuel, then pick signs and tap through the
 * UI, reading the result from the controller's phase, health and exchange counts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

#include "engine/scene/Transform.h"
#include "game/level/DuelController.h"
#include "game/ui/DamageIndicator.h"
#include "tests/game/level/LevelTestWorld.h"
#include "tests/game/level/TestModeScene.h"

namespace game::leveltest {
namespace {

// Two hands of five fingers, a five-second countdown (it runs out at 1) and a duel.
std::string DuelLevelFields() {
    // The text begins with a comma because it continues a JSON object that already has fields.
    return R"(, "countDownTimer": 6, "hands": [ {"ref": "Hands/Left"}, {"ref": "Hands/Right"} ])";
}

// Both hands share one list of fingers, F0 to F4, so a finger is told apart only by its parent.
// The opponent is turned 180 degrees to face the runner, which decides the direction it falls in
// when knocked out. Its hands, the bubble and the icons start switched off, so a test that finds
// one on knows the duel did it.
std::string HandsAndDuel() {
    std::string fingers;
    for (int i = 0; i < 5; ++i)
        fingers += std::string(i ? "," : "") + R"({ "name": "F)" + std::to_string(i) + R"(" })";
    return R"([ { "name": "Hands", "children": [
        { "name": "Left", "children": [ )" +
           fingers + R"( ] },
        { "name": "Right", "children": [ )" +
           fingers + R"( ] } ] },
      { "name": "Indicator", "components": [ { "type": "DamageIndicator",
          "backgroundBar": {"ref": "Indicator/Bar"}, "indicator": {"ref": "Indicator/Needle"} } ],
        "children": [ { "name": "Bar" }, { "name": "Needle" } ] },
      { "name": "Opponent", "transform": { "rotation": [0, 180, 0] }, "children": [
        { "name": "HandRock", "active": false }, { "name": "HandPaper", "active": false },
        { "name": "HandScissors", "active": false } ] },
      { "name": "SignIcon", "active": false, "children": [
        { "name": "IconRock", "active": false }, { "name": "IconPaper", "active": false },
        { "name": "IconScissors", "active": false },
        { "name": "Sign", "components": [ { "type": "Text3D" } ] } ] },
      { "name": "Duel", "components": [ { "type": "DuelController", "tellTime": 0.5, "revealTime": 0.5,
          "exchangePause": 0.5, "knockOutTime": 0.5, "opponent": {"ref": "Opponent"},
          "opponentHands": [ {"ref": "Opponent/HandRock"}, {"ref": "Opponent/HandPaper"}, {"ref": "Opponent/HandScissors"} ],
          "signIcon": {"ref": "SignIcon"}, "opponentSignLabel": {"ref": "SignIcon/Sign"},
          "signIcons": [ {"ref": "SignIcon/IconRock"}, {"ref": "SignIcon/IconPaper"}, {"ref": "SignIcon/IconScissors"} ] } ] } ])";
}

class Duel : public ::testing::Test {
protected:
    void SetUp() override {
        // One snippet, so the level's record can name the hands.
        engine::Json scene = engine::Json::parse(TestModeScene("", DuelLevelFields()));
        for (auto& obj : engine::Json::parse(HandsAndDuel())) scene.push_back(obj);
        lw.BuildScene(scene.dump());
        gm = &lw.Start();
        indicator = lw.w.world.FindFirst<DamageIndicator>(true);
        duel = lw.w.world.FindFirst<DuelController>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(indicator && duel);
    }
    // Puts the needle at a chosen angle, whatever its sweep had reached. Each test taps straight
    // after this call, with no frame between, so the blow is judged at exactly this angle.
    void Needle(float yDegrees) { indicator->indicator->transform().SetLocalEulerAngles({0, yDegrees, 0}); }
    bool IndicatorShown() {
        return indicator->backgroundBar->ActiveSelf() && indicator->indicator->ActiveSelf();
    }

    LevelWorld lw;
    GameManager* gm = nullptr;
    DamageIndicator* indicator = nullptr;
    DuelController* duel = nullptr;
};

struct SignCase {
    const char* name;
    // 0 is rock, 1 paper and 2 scissors, the order of the opponent's hands in the scene. A sign
    // beats the one just before it in that cycle.
    int ours, theirs;
    bool indicator;  // the timing bar opens
    bool canHit;     // both sides may hit at once
    int winSide;     // after the bar opened; unchanged (0) otherwise
};

// Shown by name in test listings.
void PrintTo(const SignCase& c, std::ostream* os) {
    *os << c.name;
}

class SignRules : public Duel, public ::testing::WithParamInterface<SignCase> {};

TEST_P(SignRules, TheRevealOpensTheBarOnlyForTheWinner) {
    const SignCase& c = GetParam();
    // Neither outcome writes -1, so the last check can tell a side set to 0 from one left
    // untouched.
    gm->winSide = -1;
    gm->ourSelection = c.ours;
    gm->randomOpponentSelection = c.theirs;
    gm->WinLoseAnimationFinishedEvent(1);  // ignored
    gm->WinLoseAnimationFinishedEvent(0);
    EXPECT_FALSE(IndicatorShown());  // never at once
    lw.w.Seconds(0.15f);
    EXPECT_EQ(IndicatorShown(), c.indicator);
    EXPECT_EQ(gm->zuvoPlayerCanHit && gm->opponetCanHit, c.canHit);
    EXPECT_EQ(gm->winSide, c.indicator ? c.winSide : -1);
}

// The three wins open the bar. Of the three losses, paper against scissors leaves the hits closed
// while the other two open them for both sides. Each name becomes part of a test's name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, SignRules,
                         ::testing::Values(SignCase{"RockBeatsScissors", 0, 2, true, false, 0},
                                           SignCase{"PaperBeatsRock", 1, 0, true, false, 0},
                                           SignCase{"ScissorsBeatPaper", 2, 1, true, false, 0},
                                           SignCase{"PaperLosesToScissorsHaircut", 1, 2, false, false, 0},
                                           SignCase{"RockLosesToPaper", 0, 1, false, true, 0},
                                           SignCase{"ScissorsLoseToRock", 2, 0, false, true, 0},
                                           SignCase{"Draw", 1, 1, false, false, 0},
                                           SignCase{"OutsideTheCycle", 3, 0, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The strong zone is centred on 0 and wraps round the full turn, with both edges inside it: 45 and
// 315 still give 50, while 46 and 314.9 give 40.
TEST(NeedleZones, StrongWithin45DegreesOfTheMiddle) {
    struct Case {
        float angle;
        int strength;
    };
    const Case cases[] = {{0, 50},      {44.9f, 50}, {45, 50},     {46, 40}, {180, 40},
                          {314.9f, 40}, {315, 50},   {359.9f, 50}, {360, 50}};
    for (const auto& c : cases) EXPECT_EQ(UIManager::HitStrength(c.angle), c.strength) << c.angle;
}

TEST_F(Duel, TheStopButtonFreezesTheNeedleAndItsZoneSetsTheBlow) {
    gm->ourSelection = 0;
    gm->randomOpponentSelection = 2;
    gm->WinLoseAnimationFinishedEvent(0);
    lw.w.Seconds(0.15f);
    Needle(-40);  // reads 320: inside the strong zone
    lw.ui()->TapDamageIndicatorButton();
    EXPECT_EQ(gm->damageBarHitSpeed, 50);
    EXPECT_TRUE(gm->zuvoPlayerCanHit && gm->opponetCanHit);
    // The two waits bracket the hide: the bar is still up 2.4 s after the tap and gone at 2.6 s.
    lw.w.Seconds(2.4f);
    EXPECT_TRUE(IndicatorShown());
    lw.w.Seconds(0.2f);
    EXPECT_FALSE(IndicatorShown());  // gone 2.5 s after the tap
}

// The first tap's hide falls due 2.5 s after it. The bar is opened again at 2 s and looked at
// again at 3 s, so a hide left over from the first exchange would show as a closed bar.
TEST_F(Duel, ABarOpenedAgainSoonAfterATapStaysUp) {
    gm->ourSelection = 0;
    gm->randomOpponentSelection = 2;
    gm->WinLoseAnimationFinishedEvent(0);
    lw.w.Seconds(0.15f);
    lw.ui()->TapDamageIndicatorButton();
    lw.w.Seconds(2);
    gm->WinLoseAnimationFinishedEvent(0);  // the next exchange won, before the first hide is due
    lw.w.Seconds(1);
    EXPECT_TRUE(IndicatorShown());
}

TEST_F(Duel, TwoHandsCompleteTheLevelOnTheTenthFinger) {
    // Five steps use up the first hand and four more reach the last finger of the second, hand 1
    // and finger 4 counted from zero. The tenth step has no finger left to move to and ends the
    // level.
    for (int i = 0; i < 9; ++i) gm->NextFinger();
    EXPECT_FALSE(gm->levelFinished);
    EXPECT_EQ(gm->handId, 1);
    EXPECT_EQ(gm->fingerId, 4);
    gm->NextFinger();
    EXPECT_TRUE(gm->levelFinished);
    lw.w.Seconds(0.3f);
    EXPECT_TRUE(lw.ui()->LevelEndReported());
}

TEST_F(Duel, WinningTwoStrongExchangesBeatsTheOpponentAndTheFingersFinishTheLevel) {
    duel->StartDuel();
    for (int round = 0; round < 2; ++round) {
        lw.w.Frames(1);
        const int tell = duel->ShownOpponentSign();
        ASSERT_NE(tell, -1) << round;
        // Adding one in the cycle of three gives the winning sign: against scissors, 2, it is (2 +
        // 1) % 3 = 0, rock.
        lw.ui()->SelectSign((tell + 1) % 3);  // the sign that beats it
        lw.w.Seconds(0.7f);
        ASSERT_EQ(duel->Phase(), DuelPhase::Aiming) << round;
        // Ten degrees lies well inside the strong zone, so each blow has strength 50 and two of
        // them empty the opponent's health.
        Needle(10);
        lw.ui()->TapDamageIndicatorButton();
        lw.w.Frames(1);
        EXPECT_EQ(duel->exchangesWon, round + 1);
        // This outlasts the half-second pause after an exchange, so the next turn of the loop
        // starts in a new round.
        lw.w.Seconds(0.6f);
    }
    EXPECT_FLOAT_EQ(duel->opponentHealth, 0);
    EXPECT_EQ(duel->Phase(), DuelPhase::Finished);
    // Knocked out: it falls over backwards, away from the runner it faced, and stays in view.
    lw.w.Seconds(0.5f);
    const engine::GameObject& opponent = *duel->opponent;
    EXPECT_TRUE(opponent.ActiveInHierarchy());
    // The opponent faces down the z axis, so lying on its back turns its up vector towards
    // positive z. Above 0.95 means within about 18 degrees of flat.
    EXPECT_GT(opponent.transform().Up().z, 0.95f);
    // Beating the opponent does not end the level by itself; the fingers still have to run out,
    // which the next second allows for.
    EXPECT_FALSE(gm->levelFinished);
    lw.w.Seconds(1);
    EXPECT_TRUE(gm->levelFinished);
    EXPECT_EQ(lw.w.world.runRecord().outcome, "completed");
    EXPECT_EQ(gm->endCause, "finished");
    EXPECT_EQ(duel->exchangesLost, 0);
}

// What the opponent gives away: its sign in its hand and in the bubble during the tell, nothing
// but a question mark while the player chooses, and the sign again at the reveal.
TEST_F(Duel, TheOpponentShowsItsSignInItsHandAndTheBubbleOnlyForTheTellAndTheReveal) {
    // Returns the index of the one object that is on, -1 when none is and -2 when several are, so
    // a sign left on beside the right one fails the comparison.
    auto shown = [&](const std::vector<engine::Ref<engine::GameObject>>& bySign) {
        int sign = -1, count = 0;
        for (size_t i = 0; i < bySign.size(); ++i)
            if (bySign[i]->ActiveSelf()) sign = static_cast<int>(i), ++count;
        return count > 1 ? -2 : sign;
    };
    duel->StartDuel();
    lw.w.Frames(1);
    const int tell = duel->ShownOpponentSign();
    ASSERT_NE(tell, -1);
    EXPECT_TRUE(duel->signIcon->ActiveSelf());
    EXPECT_EQ(shown(duel->opponentHands), tell);
    EXPECT_EQ(shown(duel->signIcons), tell);
    EXPECT_EQ(duel->opponentSignLabel->text, DuelController::SignName(tell));

    lw.w.Seconds(0.6f);  // past the tell
    EXPECT_EQ(shown(duel->opponentHands), -1);
    EXPECT_EQ(shown(duel->signIcons), -1);
    EXPECT_EQ(duel->opponentSignLabel->text, "?");

    // Choosing the opponent's own sign makes a draw, so the reveal is checked without a win or a
    // loss.
    lw.ui()->SelectSign(tell);
    lw.w.Frames(2);
    EXPECT_EQ(shown(duel->opponentHands), tell);
    EXPECT_EQ(shown(duel->signIcons), tell);
}

// Each round's banner and timing bar are gone once the next round begins, however it ended.
TEST_F(Duel, ARoundsBannerAndTimingBarGoWhenTheNextRoundBegins) {
    // The test makes the banner itself and hands it to the UI, so its text and its on and off
    // state can be read directly.
    engine::GameObject& banner = lw.w.world.CreateObject("Banner");
    lw.ui()->importantMessageInfo = &banner;
    lw.ui()->importantMessageInfoText = &lw.w.world.CreateObject("BannerText", &banner).AddComponent<engine::Text>();
    duel->StartDuel();
    lw.w.Frames(1);

    // Won: "Perfect hit!" under the still-open bar, both gone with the next round.
    lw.ui()->SelectSign((duel->ShownOpponentSign() + 1) % 3);
    lw.w.Seconds(0.7f);
    Needle(0);
    lw.ui()->TapDamageIndicatorButton();
    lw.w.Frames(1);
    EXPECT_EQ(lw.ui()->importantMessageInfoText->text, "Perfect hit!");
    EXPECT_TRUE(banner.ActiveSelf());
    EXPECT_TRUE(IndicatorShown());
    lw.w.Seconds(0.55f);
    ASSERT_EQ(duel->Phase(), DuelPhase::Choosing);
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_FALSE(IndicatorShown());

    // A draw, then a countdown run out: each banner goes with its round.
    lw.ui()->SelectSign(duel->ShownOpponentSign());
    // The reveal takes 0.5 s, so the draw has just been announced. The next 0.5 s carries the duel
    // past its pause and into a new round.
    lw.w.Seconds(0.55f);
    EXPECT_EQ(lw.ui()->importantMessageInfoText->text, "Draw!");
    lw.w.Seconds(0.5f);
    ASSERT_EQ(duel->Phase(), DuelPhase::Choosing);
    EXPECT_FALSE(banner.ActiveSelf());
    // The countdown runs from 6 to 1 in five seconds; the extra 0.05 s lands just after it has run
    // out.
    lw.w.Seconds(5.05f);
    EXPECT_EQ(lw.ui()->importantMessageInfoText->text, "Too slow!");
    EXPECT_TRUE(banner.ActiveSelf());
    lw.w.Seconds(0.55f);
    ASSERT_EQ(duel->Phase(), DuelPhase::Choosing);
    EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(Duel, ACountdownRunOutLosesTheExchangeAndThreeLoseTheLevel) {
    duel->StartDuel();
    lw.w.Seconds(3.5f);
    EXPECT_EQ(duel->exchangesLost, 0);
    EXPECT_EQ(duel->Phase(), DuelPhase::Choosing);
    lw.w.Seconds(1.6f);  // the countdown reaches 1 five seconds in
    EXPECT_EQ(duel->exchangesLost, 1);
    EXPECT_FLOAT_EQ(duel->playerHealth, 60);

    // A draw is played again and costs nothing.
    lw.w.Seconds(0.6f);
    ASSERT_EQ(duel->Phase(), DuelPhase::Choosing);
    lw.ui()->SelectSign(duel->ShownOpponentSign());
    EXPECT_TRUE(gm->optionSelected);
    // Reveal and pause take one second together, so the new countdown has run for about 0.2 s.
    // That is why the check below allows half a second under 6.
    lw.w.Seconds(1.2f);
    EXPECT_EQ(duel->Phase(), DuelPhase::Choosing);
    EXPECT_FALSE(gm->optionSelected);
    EXPECT_NEAR(gm->_levelManager->countDownTimerDecrease, 6, 0.5f);  // the full countdown again
    EXPECT_EQ(duel->exchangesLost, 1);

    // About 4.8 s of this countdown, a 0.5 s pause and 5 s of the next make some 10.3 s, so twelve
    // seconds are enough for the second and third loss.
    lw.w.Seconds(12);
    EXPECT_EQ(duel->exchangesLost, 3);
    EXPECT_TRUE(gm->levelFinished);
    EXPECT_EQ(gm->endCause, "duel lost");
    EXPECT_EQ(lw.w.world.runRecord().outcome, "failed");

    nlohmann::json run;
    duel->WriteRunStats(run);
    EXPECT_EQ(run["exchangesWon"], 0);
    EXPECT_EQ(run["exchangesLost"], 3);
}

}  // namespace
}  // namespace game::leveltest
