// The interface while a level is played: level label and progress strip, countdown, keys,
// messages, the pause menu with its sliders and the haptics switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/game/ui/UiTestWorld.h"

namespace game {
namespace {

using uitest::UiWorld;

// Checks what the interface shows during play, with a UiWorld built for every test and saved data
// or config altered in the constructor's callback, so that the level start already sees them. A
// test then calls the interface directly or clicks a widget by its path, runs frames where
// something takes time, and reads the result back from widgets, saved data, the clock or the
// haptics service. MakeEnableOperations repeats the level-start setup on a live interface, and
// NewLevel goes through a level start. Animator states are read after at least one frame, so a
// requested change has had an update to take effect.
UiWorld AtLevel(int level) {
    return UiWorld([level](GameDatas& d, GameConfig&) { d.levelInd = level; });
}

// Expectations for one saved level. filled must hold five entries, one per strip item, because the
// test indexes it without a check; pulsing is the index of the single item whose animator runs.
struct StripCase {
    int level;
    std::vector<bool> filled;
    int pulsing;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure output, where
// the struct would otherwise appear as raw bytes.
void PrintTo(const StripCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class ProgressStrip : public testing::TestWithParam<StripCase> {};

// The strip fills modulo 6 but pulses modulo 5.
TEST_P(ProgressStrip, FillsAndPulsesForTheSavedLevel) {
    const StripCase c = GetParam();
    UiWorld u = AtLevel(c.level);
    // ASSERT stops the test here, since the lines below dereference the interface.
    ASSERT_NE(u.ui, nullptr);
    EXPECT_EQ(u.ui->levelId->text, "LEVEL " + std::to_string(c.level));
    // The size is asserted as well, because the loop reads exactly five items by index.
    ASSERT_EQ(u.ui->levelProgressItems.size(), 5u);
    // Entry 0 of the palette is the colour of a level still to come and entry 1 that of a passed
    // one.
    const engine::Color pending = u.ui->levelProgressItemColors[0];
    const engine::Color passed = u.ui->levelProgressItemColors[1];
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& item = *u.ui->levelProgressItems[i];
        const engine::Color& colour = item.GetComponent<engine::Image>()->color;
        EXPECT_EQ(colour, c.filled[i] ? passed : pending) << "item " << i;
        // Comparing with the index also proves that the other four animators are switched off.
        EXPECT_EQ(item.GetComponent<engine::Animator>()->enabled(), i == c.pulsing) << "item " << i;
    }
}

// Level 7 fills 7 % 6 = 1 item and pulses index (7 - 1) % 5 = 1. Level 5 fills all five and pulses
// index 4, while 6 and 12 leave a remainder of 0 and fill none. The level number also forms the
// test name, so a level may appear once in this list.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressStrip,
                         testing::Values(StripCase{1, {true, false, false, false, false}, 0},
                                         StripCase{5, {true, true, true, true, true}, 4},
                                         StripCase{6, {false, false, false, false, false}, 0},
                                         StripCase{7, {true, false, false, false, false}, 1},
                                         StripCase{12, {false, false, false, false, false}, 1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(UIManagerHud, ALevelAfterAnotherRefillsTheStripFromScratch) {
    // Level 5 is the worst start for a refill: all five items are coloured and the last one
    // pulses, so anything not cleared shows up at level 6.
    UiWorld u = AtLevel(5);
    u.data->levelInd = 6;
    // The same interface object is set up again, with no new world, so leftovers of level 5 would
    // still be in its widgets.
    u.ui->MakeEnableOperations();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& item = *u.ui->levelProgressItems[i];
        EXPECT_EQ(item.GetComponent<engine::Image>()->color, u.ui->levelProgressItemColors[0]);
        EXPECT_EQ(item.GetComponent<engine::Animator>()->enabled(), i == 0);
    }
    EXPECT_EQ(u.ui->levelId->text, "LEVEL 6");
}

TEST(UIManagerHud, ResetShowsTheConfiguredHintAndHidesWhatALevelLeftOpen) {
    // Each row gives a control mode and which of the two hint hands it shows; Custom shows
    // neither.
    for (auto [mode, swipe, drag] : {std::tuple{GamePlayJoysticMode::Swipe, true, false},
                                     std::tuple{GamePlayJoysticMode::Drag, false, true},
                                     std::tuple{GamePlayJoysticMode::Custom, false, false}}) {
        UiWorld u([mode](GameDatas&, GameConfig& c) { c.gamePlayJoysticMode = mode; });
        EXPECT_EQ(u.Active(u.ui->handPointerMovementswipe), swipe);
        EXPECT_EQ(u.Active(u.ui->handPointerMovementDrag), drag);

        // From here to the reset every item is pushed away from its level-start state, so the
        // checks below can pass only if MakeEnableOperations restores it.
        u.ui->ShowImportantMessage("x2!");
        u.ui->Pause();
        u.ui->taptaptap->SetActive(true);
        u.ui->ChangeCharacterHealthBar(0.25f);
        u.ui->gameOver = true;
        u.ui->levelProgressHolder->SetActive(false);  // as the first steering leaves it
        // Only the global switch is turned off; the saved one stays on, and the reset has to copy
        // the saved value back.
        u.Haptics().SetEnabled(false);
        u.ui->MakeEnableOperations();
        EXPECT_TRUE(u.Active(u.ui->levelProgressHolder));
        EXPECT_FALSE(u.Active(u.ui->importantMessageInfo));
        // The text is emptied too, so reopening the message box cannot flash an old message.
        EXPECT_EQ(u.ui->importantMessageInfoText->text, "");
        EXPECT_FALSE(u.PanelOpen(u.ui->pauseAnimator));
        EXPECT_FALSE(u.Active(u.ui->taptaptap));
        EXPECT_FALSE(u.PanelOpen(u.ui->startGameButton));
        EXPECT_FLOAT_EQ(u.ui->characterHealthBarImage->FillAmount(), 1);
        EXPECT_FALSE(u.ui->gameOver);
        EXPECT_TRUE(u.Haptics().IsEnabled());  // the saved switch is on
    }
}

TEST(UIManagerHud, SwipeHintHandSlidesSideways) {
    UiWorld u([](GameDatas&, GameConfig& c) { c.gamePlayJoysticMode = GamePlayJoysticMode::Swipe; });
    auto* hand = u.ui->handPointerMovementswipe->transform().Find("Hand");
    ASSERT_NE(hand, nullptr);
    auto* rect = hand->gameObject().GetComponent<engine::RectTransform>();
    // The start values lie far outside the expected range, so the first sampled frame replaces
    // both.
    float lowest = 1e9f, highest = -1e9f;
    // Sampling 120 frames catches both ends of the swing wherever it begins; the hand has to
    // travel more than 400 units between them.
    for (int i = 0; i < 120; ++i) {
        u.w.Frames(1);
        lowest = std::min(lowest, rect->anchoredPosition.x);
        highest = std::max(highest, rect->anchoredPosition.x);
    }
    EXPECT_LT(lowest, -200);
    EXPECT_GT(highest, 200);
}

// The label's fade-out is fired by FillUI at once; the countdown's own request then does nothing.
TEST(UIManagerHud, LevelLabelFadesOutOncePerLevel) {
    UiWorld u;
    engine::Animator& label = *u.ui->levelIdTextAnim;
    // The level start has already requested the fade, and this frame lets the animator enter it.
    u.w.Frames(1);
    EXPECT_EQ(label.CurrentStateName(), "FadeOut");
    EXPECT_TRUE(u.ui->levelIdTextAnimHided);

    // Putting the label back by hand makes a second fade visible. levelIdTextAnimHided is still
    // true, so neither hide call may move the animator.
    label.Play("Shown");
    u.ui->HideLevelId();
    u.ui->HideLevelIdX();
    u.w.Frames(1);
    EXPECT_EQ(label.CurrentStateName(), "Shown");
}

TEST(UIManagerHud, CountdownShowsWholeSecondsAndFadesTheLabelBelowFive) {
    UiWorld u;
    engine::Animator& label = *u.ui->levelIdTextAnim;
    u.w.Frames(1);
    // The level start has used up the one fade. Clearing the flag allows another, which lets the
    // countdown's own request be observed.
    u.ui->levelIdTextAnimHided = false;
    label.Play("Shown");

    // The value is cut, not rounded: 7.9 shows as 7. It is also above five, so the label has to
    // stay.
    u.levelManager->countDownTimerDecrease = 7.9f;
    u.ui->UpdateCountDownTimer();
    u.w.Frames(1);
    EXPECT_EQ(u.ui->timerValueText->text, "7");
    EXPECT_EQ(label.CurrentStateName(), "Shown");

    // 4.99 is just under the limit, which ties the fade to the value falling below five and not to
    // the displayed digit reaching a later one.
    u.levelManager->countDownTimerDecrease = 4.99f;
    u.ui->UpdateCountDownTimer();
    u.w.Frames(1);
    EXPECT_EQ(u.ui->timerValueText->text, "4");
    EXPECT_EQ(label.CurrentStateName(), "FadeOut");

    label.Play("Shown");
    u.levelManager->countDownTimerDecrease = 3.2f;
    u.ui->UpdateCountDownTimer();
    u.w.Frames(1);
    EXPECT_EQ(u.ui->timerValueText->text, "3");
    EXPECT_EQ(label.CurrentStateName(), "Shown");  // faded once

    u.levelManager->countDownTimerDecrease = 0.6f;  // truncates to 0: the text stays
    u.ui->UpdateCountDownTimer();
    EXPECT_EQ(u.ui->timerValueText->text, "3");
    u.ui->HideCountDownTimer();
    EXPECT_EQ(u.ui->timerValueText->text, "");
}

TEST(UIManagerHud, KeysShowCollectedIconsOverEmptySlots) {
    UiWorld u;
    UIManager& ui = *u.ui;
    // Both helpers read the icons anew at each call, so one pair serves before and after every
    // change.
    auto slots = [&] {
        return std::vector<bool>{u.Active(ui.keyIcon1Pasif), u.Active(ui.keyIcon2Pasif),
                                 u.Active(ui.keyIcon3Pasif)};
    };
    auto keys = [&] {
        return std::vector<bool>{u.Active(ui.keyIcon1), u.Active(ui.keyIcon2), u.Active(ui.keyIcon3)};
    };

    ui.ActivateKey(2);  // without key 1 first
    // Only slot 2 gives way to its key; the call neither fills key 1 nor needs it.
    EXPECT_EQ(slots(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(keys(), (std::vector<bool>{false, true, false}));
    u.w.Frames(1);
    EXPECT_EQ(ui.keyIconAnim2->CurrentStateName(), "Scale");
    EXPECT_EQ(ui.keyIconAnim1->CurrentStateName(), "Idle");

    // Numbers outside 0 to 3 must change nothing. Zero is missing from this list because it has a
    // meaning of its own, the reset checked below.
    for (int other : {-1, 4, 99}) ui.ActivateKey(other);
    EXPECT_EQ(slots(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(keys(), (std::vector<bool>{false, true, false}));

    // A new level shows three empty slots, without last level's keys.
    ui.ActivateKey(0);
    EXPECT_EQ(slots(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(keys(), (std::vector<bool>{false, false, false}));
}

TEST(UIManagerHud, ImportantMessageRestartsTiltedWithTheText) {
    UiWorld u;
    std::set<int> angles;
    // The tilt is drawn at random, so the test repeats it until both ends of the range are
    // practically certain to appear. With twelve equally likely angles, 200 draws miss a given one
    // about 3 times in 100 million.
    for (int i = 0; i < 200; ++i) {
        u.ui->ShowImportantMessage("WOW " + std::to_string(i));
        EXPECT_TRUE(u.Active(u.ui->importantMessageInfo));
        EXPECT_EQ(u.ui->importantMessageInfoText->text, "WOW " + std::to_string(i));
        float z = u.ui->importantMessageInfo->transform().LocalEulerAngles().z;
        // Euler angles can come back as 0 to 360, where a tilt of -6 reads as 354; this folds them
        // to a signed angle.
        if (z > 180) z -= 360;
        // Tilts are whole degrees. The tolerance absorbs the error of reading the angle back from
        // the rotation, and lround below keeps 4.9999 from being stored as 4.
        EXPECT_NEAR(z, std::round(z), 1e-3f);
        angles.insert(static_cast<int>(std::lround(z)));
    }
    // A std::set is sorted, so its first and last elements are the smallest and largest tilt:
    // twelve whole degrees from -6 to 5, without +6.
    EXPECT_EQ(*angles.begin(), -6);
    EXPECT_EQ(*angles.rbegin(), 5);
}

TEST(UIManagerHud, PauseTwiceStopsAndRestartsTime) {
    UiWorld u;
    EXPECT_TRUE(u.Click("HUD/PauseButton"));
    EXPECT_TRUE(u.PanelOpen(u.ui->pauseAnimator));
    EXPECT_EQ(u.w.world.time().TimeScale(), 0);
    // This click has to work while the time scale is 0, otherwise the player could not leave the
    // pause.
    EXPECT_TRUE(u.Click("PausePanel/Window/ResumeButton"));
    EXPECT_FALSE(u.PanelOpen(u.ui->pauseAnimator));
    EXPECT_EQ(u.w.world.time().TimeScale(), 1);
}

TEST(UIManagerHud, PauseMenuShowsTheSavedSettingsWithoutChangingThem) {
    UiWorld u([](GameDatas& d, GameConfig&) {
        // Music is saved as off with a volume above zero. Moving a slider above zero switches its
        // sound on, so a menu that ran the slider's handler while filling in 0.4 would overwrite
        // this switch.
        d.music = false;
        d.musicVolume = 0.4f;  // a switch and a volume that disagree stay as saved
        d.soundOn = true;
        d.soundFXVolume = 0.8f;
    });
    u.ui->Pause();
    EXPECT_FALSE(u.Active(u.ui->pauseMusicOn));
    EXPECT_TRUE(u.Active(u.ui->pauseMusicOff));
    EXPECT_TRUE(u.Active(u.ui->pauseSoundFXOn));
    EXPECT_FALSE(u.Active(u.ui->pauseSoundFXOff));
    EXPECT_FLOAT_EQ(u.ui->pauseMusicSlider->Value(), 0.4f);
    EXPECT_FLOAT_EQ(u.ui->pauseSoundFXSlider->Value(), 0.8f);
    // The saved switch is read last, after the slider has received its value.
    EXPECT_FALSE(u.data->music);
}

// Both sliders are bound to their handlers in the template.
TEST(UIManagerHud, SliderAtZeroSwitchesItsSoundOffAndUpAgainOn) {
    // Pointers to members let one body test both sliders; a row names the slider, the saved switch
    // and volume it drives, and the pair of icons that must follow.
    struct Row {
        const char* name;
        engine::Ref<engine::Slider> UIManager::*slider;
        bool GameDatas::*on;
        float GameDatas::*volume;
        engine::Ref<engine::GameObject> UIManager::*onIcon;
        engine::Ref<engine::GameObject> UIManager::*offIcon;
    };
    for (const Row& row :
         {Row{"music", &UIManager::pauseMusicSlider, &GameDatas::music, &GameDatas::musicVolume,
              &UIManager::pauseMusicOn, &UIManager::pauseMusicOff},
          Row{"effects", &UIManager::pauseSoundFXSlider, &GameDatas::soundOn, &GameDatas::soundFXVolume,
              &UIManager::pauseSoundFXOn, &UIManager::pauseSoundFXOff}}) {
        SCOPED_TRACE(row.name);
        // A fresh world per row keeps the music settings from affecting the effects row.
        UiWorld u;
        UIManager& ui = *u.ui;
        ui.Pause();
        engine::Slider& slider = *(ui.*row.slider);

        slider.SetValue(0);
        EXPECT_FALSE((*u.data).*row.on);
        EXPECT_FLOAT_EQ((*u.data).*row.volume, 0);
        EXPECT_FALSE(u.Active(ui.*row.onIcon));
        EXPECT_TRUE(u.Active(ui.*row.offIcon));

        // Any volume above zero turns the sound on again without a separate click, and the new
        // volume is what gets saved.
        slider.SetValue(0.3f);
        EXPECT_TRUE((*u.data).*row.on);
        EXPECT_FLOAT_EQ((*u.data).*row.volume, 0.3f);
        EXPECT_TRUE(u.Active(ui.*row.onIcon));
        EXPECT_FALSE(u.Active(ui.*row.offIcon));
    }
}

TEST(UIManagerHud, HapticToggleFlipsTheSavedSwitchAndTheGlobalOne) {
    UiWorld u;
    u.ui->Pause();
    // Requests made before the click are dropped, so the comparisons below see just those of the
    // toggle.
    u.Haptics().ClearRequests();

    EXPECT_TRUE(u.Click("PausePanel/Window/Haptics/Toggle"));
    EXPECT_FALSE(u.data->haptic);
    EXPECT_FALSE(u.Haptics().IsEnabled());
    EXPECT_TRUE(u.Playing(43));
    // Switching off is confirmed by sound 43 alone; no buzz may follow it.
    EXPECT_TRUE(u.Haptics().Requests().empty());

    EXPECT_TRUE(u.Click("PausePanel/Window/Haptics/Toggle"));
    EXPECT_TRUE(u.data->haptic);
    EXPECT_TRUE(u.Haptics().IsEnabled());
    // Felt: the switch is on again before the confirming buzz.
    EXPECT_EQ(u.Haptics().Requests(),
              (std::vector<engine::HapticRequest>{
                  {engine::HapticRequest::Kind::Preset, engine::HapticPreset::HeavyImpact}}));
}

// With vibration saved off, no level start turns it on and the switch never shows the opposite.
TEST(UIManagerHud, TheSavedVibrationSwitchHoldsAtEveryLevelAndTheToggleShowsIt) {
    UiWorld u([](GameDatas& d, GameConfig&) { d.haptic = false; });
    EXPECT_FALSE(u.Haptics().IsEnabled());
    u.ui->Pause();
    EXPECT_FALSE(u.ui->hapticToggle->IsOn());

    // Starting from off, three clicks give on, off, on. After each one the saved value, the widget
    // and the global switch must agree.
    for (bool expected : {true, false, true}) {
        EXPECT_TRUE(u.Click("PausePanel/Window/Haptics/Toggle"));
        EXPECT_EQ(u.data->haptic, expected);
        EXPECT_EQ(u.ui->hapticToggle->IsOn(), expected);
        EXPECT_EQ(u.Haptics().IsEnabled(), expected);
    }
    // The saved value is changed behind the interface's back while the other two are on, so only a
    // level start that reads it again can bring them into line.
    u.data->haptic = false;
    u.NewLevel();
    EXPECT_FALSE(u.Haptics().IsEnabled());
    u.ui->Pause();
    EXPECT_FALSE(u.ui->hapticToggle->IsOn());
}

// Coins and gems --------------------------------------------------------------------------------------

TEST(UIManagerHud, CountersShowTheSavedTotalsAndCountUpAWinAsItIsPaid) {
    UiWorld u([](GameDatas& d, GameConfig&) {
        d.coinCount = 120;
        d.gemCount = 8;
    });
    EXPECT_EQ(u.ui->coinCountText->text, "120");
    EXPECT_EQ(u.ui->gemCountText->text, "8");

    // This settles the level's reward first; LevelCompleted then pays it.
    u.level->UpdateLevelCompletedCoinCount();
    u.ui->LevelCompleted();  // pays 50 coins and 5 gems
    std::vector<int> coins;
    for (int frame = 0; frame < 90; ++frame) {
        u.w.Frames(1);
        coins.push_back(std::stoi(u.ui->coinCountText->text));
    }
    // After one frame the figure must have left 120 without having reached 170, which rules out
    // both a late start and a jump.
    EXPECT_GT(coins.front(), 120);
    EXPECT_LT(coins.front(), 170) << "a gain counts up rather than jumping";
    EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end()));
    EXPECT_EQ(coins.back(), 170);
    // 8 saved gems plus the 5 paid.
    EXPECT_EQ(u.ui->gemCountText->text, "13");
    EXPECT_EQ(u.ui->coinCountIconAnim->CurrentStateName(), "Scale");
}

// Money picked up on the course shows at once; a failure pays none of it, so it drains away.
TEST(UIManagerHud, CountersFollowWhatTheLevelPicksUpUntilItsEnd) {
    UiWorld u([](GameDatas& d, GameConfig&) {
        d.coinCount = 100;
        d.gemCount = 10;
    });
    u.level->AddCollectedCoins(30);
    u.level->AddCollectedGem();
    // The counters move gradually, so 90 frames let them settle on 100 + 30 coins and 10 + 1 gems.
    u.w.Frames(90);
    EXPECT_EQ(u.ui->coinCountText->text, "130");
    EXPECT_EQ(u.ui->gemCountText->text, "11");

    // Ending the level in failure removes the pickups from the display, which returns to the saved
    // totals; the consolation is not in it because nothing has been claimed.
    u.ui->GameOver(0);
    u.w.Frames(90);
    EXPECT_EQ(u.ui->coinCountText->text, "100");
    EXPECT_EQ(u.ui->gemCountText->text, "10");
}

TEST(UIManagerHud, StartButtonHidesItselfAndFadeTriggersTheInterfaceBlack) {
    UiWorld u;
    // A level start leaves this button closed, so it has to be shown before it can be clicked.
    u.ui->startGameButton->gameObject().SetActive(true);
    EXPECT_TRUE(u.Click("HUD/StartButton"));
    EXPECT_FALSE(u.PanelOpen(u.ui->startGameButton));

    u.ui->BlackAnim("OUT");
    u.w.Frames(1);
    EXPECT_EQ(u.ui->blackAnimator->CurrentStateName(), "Out");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using uitest::UiWorld;

std::string TextAt(UiWorld& u, const std::string& path) {
    engine::GameObject* o = u.Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}

// The pause menu: the wallet, the sound and vibration switches as the widgets show them, Menu.
TEST(PauseMenu, ShowsTheWalletAndTheSwitchesAndMenuLeavesForTheMenuScene) {
    UiWorld u([](GameDatas& d, GameConfig&) { d.coinCount = 345; });
    u.ui->Pause();
    EXPECT_EQ(TextAt(u, "PausePanel/Window/Wallet/Amount"), "345");
    EXPECT_EQ(TextAt(u, "PausePanel/Window/Sound/Label"), "Sound On");
    EXPECT_EQ(TextAt(u, "PausePanel/Window/Haptics/Label"), "Haptic On");

    ASSERT_TRUE(u.Click("PausePanel/Window/Sound/Button"));
    EXPECT_FALSE(u.data->soundOn);
    EXPECT_EQ(TextAt(u, "PausePanel/Window/Sound/Label"), "Sound Off");
    EXPECT_FLOAT_EQ(u.w.world.audio().GlobalVolume(), 0) << "sound off mutes everything at once";
    // The row is dimmed as well as relabelled; any alpha below 1 counts, so the exact shade can
    // change.
    EXPECT_LT(u.Find("PausePanel/Window/Sound")->GetComponent<engine::CanvasGroup>()->alpha, 1);

    ASSERT_TRUE(u.Click("PausePanel/Window/Haptics/Toggle"));
    EXPECT_EQ(TextAt(u, "PausePanel/Window/Haptics/Label"), "Haptic Off");

    ASSERT_TRUE(u.Click("PausePanel/Window/MenuButton"));
    // Pause stopped the clock, and leaving by the menu button has to start it again before the
    // next scene.
    EXPECT_EQ(u.w.world.time().TimeScale(), 1);
    EXPECT_EQ(u.black->sceneName, "Menu");
}

}  // namespace
}  // namespace game
