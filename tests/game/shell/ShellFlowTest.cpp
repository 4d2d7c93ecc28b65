// The splash, the fade between scenes, the menu and the persistent context, run on the shell's
// own content with stand-ins for the interface and the level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/VibrationController.h"
#include "game/shell/Black.h"
#include "game/shell/QualityManager.h"
#include "game/shell/SplashManager.h"
#include "game/shell/StartOperations.h"
#include "game/shell/ZuvoPrefab.h"
#include "tests/game/shell/ShellTestContent.h"
#include "tests/support/TestWorld.h"

using game::Black;
using game::SplashManager;
using game::ZuvoPrefab;
using shelltest::kLevelStartedLine;
using shelltest::LogCount;

namespace {

// Counts how often its object is switched on.
class EnableCounter : public engine::Component {
public:
    // Starts from zero when the counter is added, so what is already switched on at that moment is
    // not counted unless the engine calls Enabled for it.
    int enables = 0;
    void Enabled() override { ++enables; }
};

// Gives each test its own content folder and world, so scene changes, log lines and quality
// settings do not carry over from one test to the next.
class ShellFlow : public ::testing::Test {
protected:
    // Loads the scene without stepping a frame, which lets a test look at or act on the state
    // before the first frame. A failed ASSERT here leaves only this helper, so the calling test
    // still runs on.
    void StartIn(const std::string& scene) {
        ASSERT_TRUE(w.world.assets().Open());
        ASSERT_TRUE(w.world.LoadSceneNow(scene));
    }
    std::string SceneName() { return w.world.ActiveScene().Name(); }
    // Dereferences the lookup unchecked, so call it only while a splash object exists. Searching
    // afresh on each call avoids holding a reference across the scene switch.
    SplashManager& Splash() { return *w.world.FindFirst<SplashManager>(true); }
    // Steps frames until the active scene is name (at most limit seconds), then one more so
    // its components have started.
    bool RunUntilScene(const std::string& name, float limit = 3) {
        // The limit is turned into a number of frames: at sixty frames a second, 3 seconds gives
        // about 180 steps. A scene that is already active costs no step here.
        for (int i = 0; i < static_cast<int>(limit / test::kFrame) && SceneName() != name; ++i) w.Frames(1);
        if (SceneName() != name) return false;
        w.Frames(1);
        return true;
    }
    // A level scene, started (its probe has made the context).
    void StartLevel() {
        StartIn("Level");
        w.Frames(1);
    }
    // Reads the opacity from the CanvasGroup beside the fade's animator: 0 means the screen is
    // uncovered, and higher values mean it is more covered. Neither the animator nor the group is
    // checked for null.
    float FadeAlpha(ZuvoPrefab& context) {
        return context.black->blackAnimator->GetComponent<engine::CanvasGroup>()->alpha;
    }

    // Must stay declared before w: members are built in this order and destroyed in reverse, so
    // the folder exists when Config() is called and outlives the world that reads it.
    shelltest::ShellContent content;
    test::TestWorld w{content.Config()};
};

TEST_F(ShellFlow, SplashReportsLoadingThenReadyAndHoldsTheLevelBack) {
    StartIn("Splash");
    engine::Text* text = Splash().loadingText.Get();
    ASSERT_NE(text, nullptr);
    w.Frames(1);
    EXPECT_EQ(text->text, "Fun is loading...");
    ASSERT_NE(Splash().asyncOperation, nullptr);
    // With activation held back the load may finish its work but cannot switch scenes by itself.
    EXPECT_FALSE(Splash().asyncOperation->allowSceneActivation);
    w.Frames(5);
    EXPECT_EQ(text->text, "Game is ready...");
    // A held load stops at 0.9 and not at 1, so code that waits for readiness has to compare with
    // 0.9.
    EXPECT_FLOAT_EQ(Splash().asyncOperation->Progress(), 0.9f);
    // Together with the six frames above this makes about 1.1 seconds, still short of the roughly
    // 1.5 at which the splash asks to continue, so staying in the scene is expected.
    w.Seconds(1);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_FALSE(Splash().canActivateScene);
}

TEST_F(ShellFlow, SplashSetsUpFrameRateLogoEnvironmentAndRenderPreset) {
    // These three values differ from the ones expected below, so the test passes only if the
    // splash really sets them.
    w.world.time().SetTargetFrameRate(30);
    w.world.time().SetVSyncCount(1);
    engine::QualitySettingsOf(w.world).textureLimit = 2;
    StartIn("Splash");
    // No frame has been stepped yet, so this set-up has to happen during the scene load and not in
    // a later update.
    EXPECT_EQ(w.world.time().TargetFrameRate(), -1);
    EXPECT_EQ(w.world.time().VSyncCount(), 0);
    EXPECT_NE(w.world.Find("SplashEnv"), nullptr);
    SplashManager& s = Splash();
    EXPECT_TRUE(s.publisherLogo1->gameObject().ActiveSelf());  // the content's publisher is PublisherA
    EXPECT_FALSE(s.publisherLogo2->gameObject().ActiveSelf());
    EXPECT_FALSE(s.publisherLogo3->gameObject().ActiveSelf());
    EXPECT_FALSE(s.blackOut->ActiveSelf());
    const engine::QualitySettings& quality = engine::QualitySettingsOf(w.world);
    // The splash takes the preset at index 2, the third of its list. The .at() throws if the
    // configuration has fewer than three.
    EXPECT_FLOAT_EQ(quality.shadowDistance, s.gameConfig->splashRPs.at(2).shadowDistance);
    EXPECT_EQ(quality.textureLimit, 0);
}

TEST_F(ShellFlow, SplashSequenceAsksToContinueAfterAboutOneAndAHalfSeconds) {
    StartIn("Splash");
    // The checks at 1.4 and 1.6 seconds bracket the moment of about 1.5 at which the sequence
    // shows the black-out and allows the switch.
    w.Seconds(1.4f);
    EXPECT_FALSE(Splash().canActivateScene);
    EXPECT_FALSE(Splash().blackOut->ActiveSelf());
    w.Seconds(0.2f);
    EXPECT_TRUE(Splash().canActivateScene);
    EXPECT_TRUE(Splash().blackOut->ActiveSelf());
    ASSERT_TRUE(RunUntilScene("Level", 1));
    // Exactly one level start shows that the finished sequence and the held load together switch
    // the scene once.
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 1);
}

TEST_F(ShellFlow, LoadMenuBeforeTheLoadIsReadySwitchesAtTheBlackOutsEnd) {
    StartIn("Splash");
    // The black-out object is inactive after the splash has set up, so the first count comes from
    // LoadMenu switching it on.
    auto& counter = Splash().blackOut->AddComponent<EnableCounter>();
    w.Frames(1);
    // Guards the premise of the test: if the load were ready by now, the early request would not
    // be exercised.
    ASSERT_LT(Splash().asyncOperation->Progress(), 0.9f);
    // Two calls in the same frame, then a third while the fade is running, must behave as one
    // request. A restarted black-out would raise the counter above 1.
    Splash().LoadMenu();
    Splash().LoadMenu();
    w.Frames(1);
    EXPECT_EQ(counter.enables, 1);
    Splash().LoadMenu();
    w.Seconds(0.3f);
    EXPECT_EQ(counter.enables, 1);
    EXPECT_EQ(SceneName(), "Splash");  // still fading to black
    ASSERT_TRUE(RunUntilScene("Level", 0.5f));
    // The extra second gives a duplicate switch time to show up as a second level start in the
    // log.
    w.Seconds(1);
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 1);
}

TEST_F(ShellFlow, ActivationAskedBeforeTheLoadBeganIsNotLost) {
    StartIn("Splash");
    // The request has to be remembered and applied once the load exists. The half-second limit is
    // well below the 1.5 seconds of the normal sequence, so a switch in that time comes from this
    // call.
    Splash().ActivateScene();  // before the first frame, so before the load exists
    EXPECT_TRUE(RunUntilScene("Level", 0.5f));
}

TEST_F(ShellFlow, SplashLogosFollowThePublisherSlot) {
    struct Case {
        game::Publisher publisher;
        bool logo1, logo2, logo3;
    };
    const Case cases[] = {
        {game::Publisher::NoPublisher, false, false, false},
        {game::Publisher::PublisherA, true, false, false},
        {game::Publisher::PublisherB, false, true, false},
        {game::Publisher::PublisherC, false, false, true},
        {static_cast<game::Publisher>(9), true, true, true},  // unknown slot: as the scene has them
    };
    // No scene is loaded here. Each case builds its own splash by hand, so the logos depend on
    // that case's configuration alone.
    ASSERT_TRUE(w.world.assets().Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.publisher));
        engine::GameObject& root = w.world.CreateObject("Splash");
        // The root stays inactive while its fields are filled in, because the component chooses
        // its logos as soon as it is switched on. Activating first would let it run without a
        // configuration.
        root.SetActive(false);
        auto& splash = root.AddComponent<SplashManager>();
        engine::Image* logos[3];
        for (int i = 0; i < 3; ++i)
            logos[i] = &w.world.CreateObject("Logo" + std::to_string(i), &root).AddComponent<engine::Image>();
        splash.publisherLogo1 = logos[0];
        splash.publisherLogo2 = logos[1];
        splash.publisherLogo3 = logos[2];
        splash.gameConfig = std::make_shared<game::GameConfig>();
        splash.gameConfig->publisher = c.publisher;
        // The logos are checked straight after this call, without a frame, so the choice has to be
        // made during activation.
        root.SetActive(true);
        EXPECT_EQ(logos[0]->gameObject().ActiveSelf(), c.logo1);
        EXPECT_EQ(logos[1]->gameObject().ActiveSelf(), c.logo2);
        EXPECT_EQ(logos[2]->gameObject().ActiveSelf(), c.logo3);
        w.world.Destroy(root);
        w.Frames(1);
    }
}

TEST_F(ShellFlow, ContextTemplateIsWiredAndKeptAlive) {
    StartIn("Menu");
    ZuvoPrefab* context = ZuvoPrefab::FindOrCreate(w.world);
    ASSERT_NE(context, nullptr);
    // A second call must find the existing context and hand back the same pointer, or two contexts
    // would live side by side.
    EXPECT_EQ(ZuvoPrefab::FindOrCreate(w.world), context);
    // Being in the keep-alive scene is what lets the context survive when the active scene is
    // replaced.
    EXPECT_EQ(&context->gameObject().scene(), &w.world.KeepAliveScene());
    EXPECT_EQ(context->vibrationController.Get(), context->GetComponent<game::VibrationController>());
    ASSERT_TRUE(context->gameUI && context->qualityManager && context->black);
    EXPECT_EQ(context->gameUI->Parent(), &context->gameObject());
    ASSERT_TRUE(context->black->blackAnimator && context->black->loading);
    // Unscaled time keeps the fade moving when a pause has set the time scale to 0. On scaled
    // time, leaving a paused game would never reach black.
    EXPECT_EQ(context->black->blackAnimator->updateMode, engine::AnimUpdateMode::UnscaledTime);

    // One record shared by everyone who names it, loaded before anyone reads it.
    auto* ops = context->GetComponent<game::StartOperations>();
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(ops->gameData, context->gameData);
    // Compares pointers, not contents: a separate copy with equal values would fail here, and
    // changes made through one holder would not reach the others.
    EXPECT_EQ(context->gameData, w.world.assets().Load<game::GameDatas>("Config/GameDatas"));
    // A fresh record has level 0, so level 1 and the 100 coins show that the record was filled
    // while the context was being created, before a frame ran.
    EXPECT_EQ(context->gameData->levelInd, 1);
    EXPECT_EQ(context->gameData->coinCount, 100);
    EXPECT_EQ(context->gameConfig->dynamicConfig->startGemCount, context->gameData->gemCount);
}

TEST_F(ShellFlow, BlackInReloadsTheLevelWithoutMakingTheContextAgain) {
    StartLevel();
    ZuvoPrefab* context = ZuvoPrefab::Find(w.world);
    ASSERT_NE(context, nullptr);
    // These references are tested again after the reload, when a raw pointer could not tell
    // whether its object still exists.
    engine::Ref<ZuvoPrefab> contextRef(context);
    engine::Ref<engine::GameObject> ui(context->gameUI.Get());
    // Lets the uncovering fade begun by the level probe finish, so the next fade starts from a
    // clear screen.
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(FadeAlpha(*context), 0);  // the level start uncovered the screen
    EXPECT_FALSE(
        context->black->blackAnimator->gameObject().transform().Find("Cover")->gameObject().ActiveSelf());

    context->black->BlackIn("Level");
    EXPECT_EQ(context->black->sceneName, "Level");
    w.Seconds(0.2f);
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 1);
    // After 0.2 seconds the opacity must lie strictly between the two bounds, which rules out both
    // a fade that jumps to black and one that has not begun.
    EXPECT_GT(FadeAlpha(*context), 0.2f);
    EXPECT_LT(FadeAlpha(*context), 0.9f);
    // Stops at the first frame that logs the second level start, with 60 frames as the upper
    // bound. Stepping further would let the uncovering hide the loading sign checked below.
    for (int i = 0; i < 60 && LogCount(w.world, kLevelStartedLine) < 2; ++i) w.Frames(1);
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 2);
    EXPECT_TRUE(context->black->loading->ActiveSelf());  // shown while loading

    EXPECT_TRUE(contextRef);
    EXPECT_EQ(ui.Get(), contextRef->gameUI.Get());
    EXPECT_EQ(w.world.FindAll<ZuvoPrefab>(true).size(), 1u);
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(FadeAlpha(*context), 0);
    EXPECT_FALSE(context->black->loading->ActiveSelf());
    // Waits once more so that a late, repeated load would be seen as a third start.
    w.Seconds(1);
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 2);
}

TEST_F(ShellFlow, LoadingRunsWhileTheGameIsPausedAndLoadsOnce) {
    StartLevel();
    ZuvoPrefab* context = ZuvoPrefab::Find(w.world);
    ASSERT_NE(context, nullptr);
    w.Seconds(0.5f);
    // From here on scaled time stands still, so the load can finish only if its steps do not wait
    // for scaled time.
    w.world.time().SetTimeScale(0);
    context->black->OpenScene("Level");
    context->black->GotoScene();  // a second request while the first is under way
    for (int i = 0; i < 60 && LogCount(w.world, kLevelStartedLine) < 2; ++i) w.Frames(1);
    // The loop ends at the second start, so this further second is what would reveal a load caused
    // by the extra request.
    w.Seconds(1);
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 2);
}

TEST_F(ShellFlow, BackToTheMenuFromThePauseMenu) {
    StartLevel();
    ZuvoPrefab* context = ZuvoPrefab::Find(w.world);
    ASSERT_NE(context, nullptr);
    w.Seconds(0.5f);
    w.world.time().SetTimeScale(0);
    context->black->BlackIn("Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 1));
    w.Seconds(0.5f);
    // The menu runs the clock again, hides the in-game interface and uncovers itself.
    EXPECT_FLOAT_EQ(w.world.time().TimeScale(), 1);
    // The level probe had switched the interface on, so finding it off shows that the menu did
    // this to the kept context.
    EXPECT_FALSE(context->gameUI->ActiveSelf());
    EXPECT_FLOAT_EQ(FadeAlpha(*context), 0);
}

TEST_F(ShellFlow, UnknownSceneIsReportedAndNothingChanges) {
    StartLevel();
    ZuvoPrefab* context = ZuvoPrefab::Find(w.world);
    ASSERT_NE(context, nullptr);
    context->black->OpenScene("Nowhere");
    w.Seconds(0.5f);
    EXPECT_EQ(SceneName(), "Level");
    // The missing name appears in one log line only, so the failed request is not retried and
    // reported again in later frames.
    EXPECT_EQ(LogCount(w.world, "Nowhere"), 1);
}

TEST_F(ShellFlow, MenuStartedFirstMakesTheContextWhenPlayIsPressed) {
    StartIn("Menu");
    w.Frames(2);
    // Opening the menu does not create the context, so code that runs there must cope with Find
    // returning null.
    EXPECT_EQ(ZuvoPrefab::Find(w.world), nullptr);
    auto* play = w.world.Find("Menu/PlayButton")->GetComponent<engine::Button>();
    ASSERT_NE(play, nullptr);
    // The click is handled at once: the context and its target scene are checked before another
    // frame is stepped.
    EXPECT_TRUE(play->Click());
    ZuvoPrefab* context = ZuvoPrefab::Find(w.world);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->black->sceneName, "Level");
    ASSERT_TRUE(RunUntilScene("Level", 1));
    w.Seconds(1);
    // The level probe also asks for a context and must get the one made by the button, even though
    // that was created in another scene.
    EXPECT_EQ(w.world.FindAll<ZuvoPrefab>(true).size(), 1u);
    EXPECT_EQ(LogCount(w.world, kLevelStartedLine), 1);
    EXPECT_TRUE(context->gameUI->ActiveSelf());
}

TEST_F(ShellFlow, QualityForTheLevelUsesTheThirdGamePlayPreset) {
    ASSERT_TRUE(w.world.assets().Open());
    ZuvoPrefab* context = ZuvoPrefab::FindOrCreate(w.world);
    ASSERT_NE(context, nullptr);
    auto& presets = context->gameConfig->gamePlayRPs;
    // Only the third entry has a distance of 77 and a final value of 4, so the checks below fail
    // if another index is used.
    presets = {{"A", 1, 1, 0}, {"B", 2, 1, 0}, {"C", 77, 3, 4}};
    engine::QualitySettings& quality = engine::QualitySettingsOf(w.world);
    context->qualityManager->SetQuality(game::SceneNames::Level);
    EXPECT_FLOAT_EQ(quality.shadowDistance, 77);
    EXPECT_EQ(quality.antiAliasing, 4);
    EXPECT_EQ(quality.textureLimit, 0);  // full-size textures whatever the preset says

    presets.resize(2);  // too few presets: only the texture size is set
    // The values 5 and 2 serve as markers: with no third preset the distance must remain 5, while
    // the texture limit must still go to 0.
    quality.shadowDistance = 5;
    quality.textureLimit = 2;
    context->qualityManager->SetQuality(game::SceneNames::Level);
    EXPECT_FLOAT_EQ(quality.shadowDistance, 5);
    EXPECT_EQ(quality.textureLimit, 0);
}

}  // namespace
