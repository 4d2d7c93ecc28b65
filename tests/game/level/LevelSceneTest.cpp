// The shipped "Level" scene around the first course: its camera set takes over the level's views
// and frames the runner at each switch, the duel glides through the smooth follower, every effect
// ring plays a visible effect that switches itself off for its next turn, a storm placed on a
// course rains with the camera and thunders, and the runner speaks its start and drop lines.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/Bot.h"
#include "game/camera/CameraSmoothFollowZuvo.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/LevelSelection.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/ui/UIManager.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;

// The fixed seed makes the random parts of the scene repeat from run to run, and the temporary
// folder keeps saved data from passing between tests.
engine::WorldConfig ShippedConfig(const test::TempDir& data) {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_CONTENT;
    config.dataDir = data.Path();
    config.seed = 1;
    return config;
}

// A headless world on the shipped content, its own data folder, the Level scene started on the
// first course.
struct ShippedLevel {
    ShippedLevel() : tw(ShippedConfig(data)) {}

    // Loads the scene on the first course; before marks the scene before its start-up runs.
    void Start(const std::function<void()>& before = {}) {
        // A failed assertion here leaves only Start and not the test that called it, so the
        // pointers below may still be null when the test goes on.
        ASSERT_TRUE(world().assets().Open());
        ASSERT_EQ(SelectLevel(world(), 1), "");
        ASSERT_TRUE(world().LoadSceneNow("Level"));
        // Runs after the scene is loaded but before its first frame, so whatever it adds is there
        // when the level looks for its parts.
        if (before) before();
        tw.Frames(1);
        gm = world().FindFirst<GameManager>();
        ASSERT_NE(gm, nullptr);
        level = gm->_levelManager.Get();
        runner = gm->_zuvoPlayerController.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(runner, nullptr);
    }
    engine::World& world() { return tw.world; }
    // Where the runner's chest appears in the main camera's view (x, y in 0..1, z the depth).
    Vec3 RunnerInView() {
        const engine::Camera* camera = engine::Camera::Main(world());
        // The runner's position is at its feet; 1.1 up is about chest height.
        return camera->WorldToViewportPoint(runner->transform().Position() + Vec3(0, 1.1f, 0));
    }

    // Declared before the world on purpose: members are built in order and destroyed in reverse,
    // so the folder exists when the world is configured and outlasts it.
    const test::TempDir data;
    test::TestWorld tw;
    GameManager* gm = nullptr;
    LevelManagerSimple* level = nullptr;
    ZuvoPlayerController* runner = nullptr;
};

// Inheriting the level lets a test call Start and world() directly. Tests that need a fresh level
// for each case make their own ShippedLevel instead.
class LevelScene : public ::testing::Test, protected ShippedLevel {};

TEST(LevelSceneCameras, EachCameraSwitchShowsTheRunnerFromItsOwnView) {
    struct Case {
        const char* name;
        // Pointers to members let one loop call each switch and then look up the camera that the
        // same switch should bring in.
        void (GameManager::*open)();
        engine::Ref<engine::VirtualCamera> LevelManagerSimple::*incoming;
    };
    const Case cases[] = {
        {"success", &GameManager::OpenSuccessCam, &LevelManagerSimple::onSuccessCam},
        {"failure", &GameManager::OpenFailCam, &LevelManagerSimple::onFailCam},
        {"wide", &GameManager::Open2XCam, &LevelManagerSimple::gameCam2X},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, because each switch has to start from the rig's view and
        // not from the last case's camera.
        ShippedLevel scene;
        scene.Start();
        LevelManagerSimple& lm = *scene.level;
        ASSERT_TRUE(lm.gameCam && lm.myBrain) << "the level plays with the scene's set";
        engine::VirtualCamera* incoming = (lm.*c.incoming).Get();
        ASSERT_NE(incoming, nullptr) << c.name;
        EXPECT_EQ(lm.myBrain->ActiveVirtualCamera(), lm.gameCam.Get()) << "the rig's view first";
        const Vec3 before = engine::Camera::Main(scene.world())->transform().Position();

        (scene.gm->*c.open)();
        scene.tw.Seconds(2);
        EXPECT_EQ(lm.myBrain->ActiveVirtualCamera(), incoming) << c.name;
        EXPECT_FALSE(lm.myBrain->IsBlending()) << c.name;
        const Vec3 after = engine::Camera::Main(scene.world())->transform().Position();
        EXPECT_GT(glm::length(after - before), 1) << c.name << ": the view moved";
        const Vec3 v = scene.RunnerInView();
        EXPECT_GT(v.z, 2) << c.name;
        EXPECT_LT(v.z, 16) << c.name;
        // The runner has to stand in the middle three fifths of the picture both ways, and between
        // 2 and 16 units from the camera.
        EXPECT_TRUE(v.x > 0.2f && v.x < 0.8f && v.y > 0.2f && v.y < 0.8f)
            << c.name << ": the runner at " << v.x << ", " << v.y;
    }
}

TEST_F(LevelScene, TheDuelCameraGlidesFromTheViewToItsPoseAndBack) {
    Start();
    // Both poses are made here and given to the level, so the camera has known places to glide to
    // and turn back to.
    auto& finalPose = world().CreateObject("FinalPose");
    finalPose.transform().SetPosition({6, 5, 10});
    finalPose.transform().SetEulerAngles({20, -40, 0});
    auto& normalPose = world().CreateObject("NormalPose");
    normalPose.transform().SetPosition({-6, 4, 8});
    level->finalCameraPositionHolder = &finalPose;
    level->normalCameraPositionKeeper = &normalPose;
    CameraSmoothFollowZuvo* follow = gm->cameraSmoothFollowZuvo.Get();
    ASSERT_NE(follow, nullptr);
    ASSERT_FALSE(follow->gameObject().ActiveSelf());
    const Vec3 view = engine::Camera::Main(world())->transform().Position();

    gm->OpenFinalCamera();
    EXPECT_TRUE(follow->gameObject().ActiveSelf());
    EXPECT_EQ(follow->target.Get(), &finalPose);
    EXPECT_FLOAT_EQ(follow->movementTime, 1);
    EXPECT_FLOAT_EQ(follow->rotationSpeed, 0.8f);
    // The follower takes over at the main camera's place before any frame runs; starting elsewhere
    // would show as a jump in the picture.
    EXPECT_LT(glm::length(follow->transform().Position() - view), 1e-3f) << "starts where the camera is";
    // Four seconds against a movement time of 1 let the glide settle to within 0.1 of the pose.
    tw.Seconds(4);
    EXPECT_LT(glm::length(engine::Camera::Main(world())->transform().Position() - Vec3(6, 5, 10)), 0.1f);

    gm->StartRoutine(gm->TurnToNormalCameraIE());
    // The two waits put the turn between 0.7 s and 0.9 s, on either side of the 0.8 s delay.
    tw.Seconds(0.7f);
    EXPECT_EQ(follow->target.Get(), &finalPose) << "turns back after 0.8 s";
    tw.Seconds(0.2f);
    EXPECT_EQ(follow->target.Get(), &normalPose);
    EXPECT_FLOAT_EQ(follow->movementTime, 0.55f);
    EXPECT_FLOAT_EQ(follow->rotationSpeed, 0.55f);
}

// The timing bar's stop button takes the touch itself: a quick tap whose finger slides off the
// button before it lifts (as a hurried thumb does) still stops the needle where it touched.
TEST_F(LevelScene, TheStopButtonTakesATouchThatSlidesOffBeforeItLifts) {
    Start();
    UIManager* ui = gm->_gameUIManager.Get();
    ASSERT_TRUE(ui && ui->damageIndicatorStopButton);
    // Rock against scissors is a win, the case in which the timing bar opens.
    gm->ourSelection = 0;
    gm->randomOpponentSelection = 2;
    // Cleared first, because a tap sets a strength that is not zero wherever the needle stands; a
    // zero at the end means the touch was missed.
    gm->damageBarHitSpeed = 0;
    tw.Seconds(2);  // the opening fade has cleared
    ui->ShowDuel(true);
    gm->OpenDamageIndicator();
    tw.Seconds(0.15f);
    engine::GameObject& stop = ui->damageIndicatorStopButton->gameObject();
    ASSERT_TRUE(stop.ActiveInHierarchy());
    const engine::UiRect area = engine::ScreenRectOf(stop);
    engine::Input& input = world().input();
    input.PressFinger(0, area.Center());
    tw.Frames(1);
    // The edge lies half a height from the centre, so a whole height takes the finger clear of the
    // button. A frame runs after each step, so press, slide and lift are seen as separate events.
    input.MoveFinger(0, area.Center() + engine::Vec2(0, area.Height()));
    tw.Frames(1);
    input.ReleaseFinger(0);
    tw.Frames(1);
    EXPECT_TRUE(gm->zuvoPlayerCanHit);
    EXPECT_NE(gm->damageBarHitSpeed, 0);
    EXPECT_FALSE(stop.ActiveSelf());
}

TEST_F(LevelScene, EveryRingPlaysAVisibleEffectThatIsReadyForItsNextTurn) {
    Start();
    const std::pair<const char*, EffectRing GameManager::*> rings[] = {
        {"collect gold", &GameManager::_collectGoldFX},
        {"money", &GameManager::_moneyParFX},
        {"buy", &GameManager::_buyFX},
        {"gold collected", &GameManager::_goldCollectedFX},
        {"red jewel", &GameManager::_jewelCollectedFX_Red},
        {"green jewel", &GameManager::_jewelCollectedFX_Green},
        {"blue jewel", &GameManager::_jewelCollectedFX_Blue},
        {"jewel finish", &GameManager::_jewelFinishFX},
        {"jewel drop", &GameManager::_jewelDropFX},
        {"confetti", &GameManager::_finishConfettiFX},
        {"water splash", &GameManager::_waterSplashFX},
        {"club gate", &GameManager::_clubGateHitFX},
    };
    for (const auto& [name, member] : rings) {
        EffectRing& ring = gm->*member;
        ASSERT_FALSE(ring.objects.empty()) << name;
        // Two full rounds give each object a second turn, which fails if an effect does not start
        // again after it has switched itself off.
        for (size_t turn = 0; turn < 2 * ring.objects.size(); ++turn) {
            // Taken before Play, which moves the index on to the next object.
            engine::GameObject* effect = ring.objects[static_cast<size_t>(ring.index)].Get();
            ring.Play({0, 0, 5});
            ASSERT_TRUE(effect && effect->ActiveSelf()) << name << " turn " << turn;
            // A few frames give the particles time to appear before they are counted.
            tw.Frames(3);
            auto* particles = effect->GetComponent<engine::ParticleEffect>();
            ASSERT_NE(particles, nullptr) << name;
            EXPECT_GT(particles->ParticleCount(), 0) << name << " shows something";
            tw.Seconds(3);
            EXPECT_FALSE(effect->ActiveSelf()) << name << " switched itself off";
        }
    }
}

TEST_F(LevelScene, AStormOnTheCourseRainsAroundTheCameraAndThundersWhenTheRunnerComes) {
    engine::GameObject* storm = nullptr;
    // The storm has to be in the scene before the first frame, since the level picks up the
    // course's rain as it starts.
    Start([&] { storm = world().assets().InstantiateTemplate("FX/RainAndThunder"); });
    ASSERT_NE(storm, nullptr);
    engine::GameObject* rain = storm->transform().Find("Rain") ? &storm->transform().Find("Rain")->gameObject() : nullptr;
    EXPECT_EQ(gm->rain.Get(), rain) << "the course's rain is the level's";
    ASSERT_NE(gm->sun, nullptr);
    float brightest = gm->sun->intensity;
    for (int i = 0; i < 30; ++i) {
        tw.Frames(1);
        // A flash is short and the sun goes dark again between flashes, so the peak over thirty
        // frames is kept instead of one reading at the end.
        brightest = std::max(brightest, gm->sun->intensity);
    }
    EXPECT_EQ(brightest, 100) << "the runner stands in the storm's volume: the sky flashes";
    const Vec3 eye = engine::Camera::Main(world())->transform().Position();
    EXPECT_LT(glm::length(rain->transform().Position() - eye), 20) << "the rain keeps with the camera";
}

TEST_F(LevelScene, TheRunnerSaysItsStartLineOnceWhenItSetsOffAndItsDropLineWhenItFalls) {
    auto out = std::make_shared<engine::RecordingAudioOutput>();
    // The recorder goes in before the scene starts, so a line spoken during start-up would be in
    // the log as well.
    world().audio().SetOutput(out);
    Start();
    // Counts how often a clip was started, so a line said twice is told apart from one said once.
    auto started = [&](const std::string& clip) {
        int n = 0;
        for (const auto& e : out->Log())
            if (e.call == engine::RecordingAudioOutput::Call::Started && e.clip == clip) ++n;
        return n;
    };
    tw.Seconds(1);
    EXPECT_EQ(started("voice_hey"), 0) << "not before the run starts";
    // The bot takes over the input here, and its play is what sets the runner off. Until then the
    // runner has waited a second in silence.
    world().input().SetSource(std::make_unique<bot::Bot>(bot::BotMode::Win, nullptr));
    tw.Seconds(8);
    EXPECT_TRUE(gm->_playerInput);
    EXPECT_EQ(started("voice_hey"), 1) << "once, as the runner sets off";
    EXPECT_EQ(started("voice_oof"), 0);

    runner->PlayerFallFinal();
    tw.Seconds(0.5f);
    EXPECT_EQ(started("voice_oof"), 1);
}

// Course props: each template, put on the course where the runner stands, does its work.
TEST(CourseProps, EachPropComesAliveWhereItIsPlaced) {
    struct Case {
        const char* templ;
        // How long the prop runs before it is checked, long enough for its own motion to show.
        float seconds;
        std::function<void(ShippedLevel&, engine::GameObject&)> check;
    };
    // A wrong path is reported as a failure and answered with the root, so the check goes on to
    // its other expectations instead of using a null pointer.
    auto at = [](engine::GameObject& root, const char* path) -> engine::Transform& {
        engine::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : root.transform();
    };
    const Case cases[] = {
        {"Props/Searchlights", 3,
         [&](ShippedLevel&, engine::GameObject& root) {
             const Vec3 orb = at(root, "Orb").Position(), beacon = at(root, "Beacon").Position();
             EXPECT_NEAR(orb.y, beacon.y - 32, 0.5f) << "the orb hangs under the sweeping beacon";
             // Height is left out of the distance: the orb has to have swung sideways from the
             // prop's centre, not just hang above or below it.
             EXPECT_GT(glm::length(Vec3(orb.x, 0, orb.z) - Vec3(root.transform().Position().x, 0,
                                                              root.transform().Position().z)), 0.5f);
             const engine::Transform& head = at(root, "LampLeft/Head");
             // A dot product above 0.9 means the lamp points within about 26 degrees of the orb,
             // which leaves room for it trailing a moving target.
             EXPECT_GT(glm::dot(head.Forward(), glm::normalize(orb - head.Position())), 0.9f) << "lamps aim at it";
             // The followers step in the frame, the orb after it: they trail it by one frame.
             EXPECT_LT(glm::length(at(root, "Halo").Position() - orb), 0.5f);
             // The beam follows the orb along z only and keeps to the middle, while the drone
             // below covers half of the orb's sideways swing.
             EXPECT_FLOAT_EQ(at(root, "Beam").Position().x, 0);
             EXPECT_NEAR(at(root, "Beam").Position().z, orb.z, 0.5f);
             EXPECT_NEAR(at(root, "Drone").Position().x, orb.x * 0.5f, 0.5f);
         }},
        {"Props/JellyBlob", 2,
         [&](ShippedLevel&, engine::GameObject& root) {
             auto* r = at(root, "Body").gameObject().GetComponent<engine::MeshRenderer>();
             ASSERT_NE(r, nullptr);
             EXPECT_GT(r->SharedMaterial(0)->GetFloat("_Amp"), 1) << "its own motion makes it wobble";
         }},
        {"Props/Clouds", 2,
         [&](ShippedLevel&, engine::GameObject& root) {
             // From x 0, reaching -1.4 in two seconds is a drift of 0.7 a second.
             EXPECT_NEAR(root.transform().Position().x, -1.4f, 0.05f) << "drifting left";
             auto* r = at(root, "Puff1").gameObject().GetComponent<engine::MeshRenderer>();
             EXPECT_FLOAT_EQ(r->SharedMaterial(0)->color.g, 0.88f) << "the chosen tint";
         }},
        {"Props/Audience", 0.1f,
         [&](ShippedLevel&, engine::GameObject& root) {
             const Vec3 a = at(root, "Fan1").Position(), b = at(root, "Fan2").Position();
             EXPECT_GT(glm::length(a - b), 1) << "two fans, two seats";
             EXPECT_EQ(at(root, "Host").Position(), at(root, "Stage").Position());
             // The meter is measured from the host and not from the prop, so it has to move along
             // when the host takes the stage.
             EXPECT_NEAR(at(root, "CheerMeter").Position().y, at(root, "Host").Position().y + 2.7f, 1e-3f);
         }},
        {"Props/CheerText", 2,
         [&](ShippedLevel&, engine::GameObject& root) {
             EXPECT_TRUE(at(root, "Canvas").gameObject().ActiveSelf()) << "shown as the runner passes";
             EXPECT_EQ(root.transform().Find("Canvas/Popup"), nullptr) << "and gone once it has played";
         }},
        {"Props/FogRollsIn", 3,
         [&](ShippedLevel& s, engine::GameObject&) {
             EXPECT_FLOAT_EQ(s.level->fogOffset, -22);
             EXPECT_FLOAT_EQ(engine::RenderSettingsOf(s.world()).fogOffset, -22) << "and the fog shows it";
             // Loading another scene shows that the offset does not leak out of the level. From
             // here the check reads only the world's render settings, not the level's pointers.
             ASSERT_TRUE(s.world().LoadSceneNow("Menu"));
             s.tw.Frames(1);
             EXPECT_FLOAT_EQ(engine::RenderSettingsOf(s.world()).fogOffset, 0) << "it stays with the level";
         }},
        {"Props/FinishCelebration", 2,
         [&](ShippedLevel& s, engine::GameObject&) {
             // The prop stands where the runner is, so it goes off at once, and two seconds leave
             // time for the camera to change over.
             EXPECT_EQ(s.level->myBrain->ActiveVirtualCamera(), s.level->onSuccessCam.Get());
             EXPECT_TRUE(s.gm->_finishConfettiFX.objects.front()->ActiveSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        ShippedLevel s;
        s.Start();
        engine::GameObject* prop = s.world().assets().InstantiateTemplate(c.templ);
        ASSERT_NE(prop, nullptr);
        // Moved before any frame runs, so the prop starts its work at the runner's place and not
        // where the template put it.
        prop->transform().SetPosition(s.runner->transform().Position());
        s.tw.Seconds(c.seconds);
        c.check(s, *prop);
    }
}

}  // namespace
}  // namespace game
