// Stage event scripts: the fixed order of a record's actions, a lone end of stage, slow motion
// only when asked, the stage's own script at its end, timelines stepping through their scripts,
// cut scenes and the timed animator start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/camera/VirtualCamera.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ShakeCamera.h"
#include "game/level/LevelManagerSimple.h"
#include "game/scripting/CutSceneScript.h"
#include "game/scripting/EventingScript.h"
#include "game/scripting/ObjectActivatorWithTimer.h"
#include "game/scripting/TimeLineEvents.h"
#include "tests/game/player/RunnerMechanicsWorld.h"

namespace {

// Runs stage event records through a small runner world and checks what their actions leave behind
// in the log, the runner, the cameras and the slow-motion component. The fixture builds one level
// with a single stage and gives the manager its level and slow-motion pointers. Tests then make
// scripts through Script() or add components by hand, fire them directly, at a stage's end or
// through a timeline, and step frames where an effect needs time. Each test gets its own fixture,
// so changes to the level or manager do not carry over.
class Scripts : public ::testing::Test {
protected:
    Scripts() {
        engine::GameObject& levelRoot = m.r.world.CreateObject("Lv");
        level = &levelRoot.AddComponent<game::LevelManagerSimple>();
        // Looping over the addresses of the three fields lets each receive its own new camera
        // object. The fields must be filled before the SetActive calls below go through them.
        for (auto* cam : {&level->gameCam, &level->gameCam2X, &level->onSuccessCam}) {
            engine::GameObject& o = m.r.world.CreateObject("Cam", &levelRoot);
            *cam = &o.AddComponent<engine::VirtualCamera>();
        }
        // Only the ordinary game camera starts active, so the end-of-stage test can see the switch
        // to the 2X one.
        level->gameCam2X->gameObject().SetActive(false);
        level->onSuccessCam->gameObject().SetActive(false);
        stage = &m.r.world.CreateObject("Stage1", &levelRoot);
        // One stage object is paired with one default stage record at the same index; the
        // stage-end test hangs its script on stages[0].
        level->levelStages = {stage};
        level->stages.assign(1, game::StageZuvo{});
        m.r.manager->_levelManager = level;
        slow = &m.r.world.CreateObject("SlowMotion").AddComponent<game::CamSlowMotionDelay>();
        m.r.manager->_camSlowMotionDelay = slow;
    }

    game::EventingScript& Script(const std::string& name, game::Eventing eventing,
                                 engine::GameObject* parent = nullptr) {
        // The record is moved in after the component exists, and SetupE is not called here. A test
        // that depends on the set-up state has to call it itself.
        auto& script = m.r.world.CreateObject(name, parent).AddComponent<game::EventingScript>();
        script.eventing = std::move(eventing);
        return script;
    }
    std::vector<std::string> lines() { return m.r.log().Lines(); }
    bool completed() { return m.r.world.runRecord().outcome == "completed"; }

    test::RunnerMechanicsWorld m;
    game::LevelManagerSimple* level = nullptr;
    engine::GameObject* stage = nullptr;
    game::CamSlowMotionDelay* slow = nullptr;
};

TEST_F(Scripts, ARecordsActionsRunInTheirFixedOrder) {
    engine::GameObject& shown = m.r.world.CreateObject("Shown");
    game::Eventing e;
    e.activateObjects = {&shown};
    e.stopPlayer = true;
    e.changeSplineSpeed = true;
    e.splineSpeed = 3;
    // All the bridge, slide and X1X2 flags are set in one record, so the log shows the order the
    // script chooses and not the order of these assignments.
    e.startWalkingOnBridge = e.stopWalkingOnBridge = true;
    e.startSliding = e.startSlidingFinish = e.endSliding = e.endSlidingFinish = true;
    e.startx1x2Game = e.releaseX1X2Arrow = true;
    e.endStage = true;
    e.slowMotionEffect = 1;
    game::EventingScript& script = Script("Script", e);
    // SetupE hides the objects that the record will activate. Without that, the later check that
    // the object is active would prove nothing.
    script.SetupE(m.r.manager);
    EXPECT_FALSE(shown.ActiveSelf());

    // The X1X2 start is the finish's way in: what came before it has happened, what follows has not.
    bool sawX1X2 = false;
    // The listener runs in the middle of ExecuteEvents() and so sees the half-finished state. The
    // flag is needed because, if the event never fired, the expectations inside would be skipped
    // silently.
    script.onStartX1X2.AddListener([&] {
        sawX1X2 = true;
        EXPECT_TRUE(shown.ActiveSelf());
        EXPECT_TRUE(m.r.runner->stopCharacter);
        EXPECT_FLOAT_EQ(m.r.follower->followSpeed, 3);
        EXPECT_FALSE(slow->Running());
    });
    script.ExecuteEvents();
    EXPECT_TRUE(sawX1X2);
    // Eight flags give eight lines, and the whole list is compared, so an extra line fails as
    // surely as a missing or swapped one. Both X1X2 lines fall between the start of the slide and
    // the start of its finish.
    const std::vector<std::string> expected = {
        "StartWalkingOnBridge", "Stop Walking On Bridge", "Start Sliding", "Start X1X2",
        "Release X1X2Arrow",    "Start Sliding Finish",   "EndSliding",    "EndSlidingFinish"};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(m.r.manager->_gameSection, game::GameSection::ArrowReleased);
    EXPECT_TRUE(slow->Running());
    EXPECT_EQ(m.Playing(11) + m.Playing(65), 2);
}

TEST_F(Scripts, TheReleasedSpearLeavesTheRunnerAndFliesOnDownTheCourse) {
    engine::GameObject* spear = m.r.runner->x1X2Spear.Get();
    ASSERT_NE(spear, nullptr);
    game::Eventing e;
    e.releaseX1X2Arrow = true;
    Script("Release", e).ExecuteEvents();
    // With no parent the spear is no longer carried by the runner, so the distance measured below
    // is its own flight.
    EXPECT_EQ(spear->transform().Parent(), nullptr);
    EXPECT_TRUE(spear->ActiveInHierarchy());
    const engine::Vec3 from = spear->transform().Position();
    m.r.Frames(60);
    const engine::Vec3 moved = spear->transform().Position() - from;
    // Sixty frames are one second here, so 15 units along z mean 15 units a second, with almost no
    // sideways drift.
    EXPECT_NEAR(moved.z, 15, 0.5f);
    EXPECT_NEAR(moved.x, 0, 1e-3f);
    EXPECT_TRUE(m.r.runner->stopCharacter);
}

TEST_F(Scripts, AShakeCompanionShakesTheCameraForItsOwnValue) {
    auto& shake = m.r.world.CreateObject("CameraShake").AddComponent<game::CamShake>();
    // Both keys hold x at 1, so sampling anywhere between them gives an offset of exactly 1,
    // however far the shake has got.
    shake.camShakeX = {{0, engine::Vec3(1, 0, 0)}, {1, engine::Vec3(1, 0, 0)}};
    engine::GameObject& post = m.r.world.CreateObject("Post");
    post.AddComponent<game::EventingScript>();
    // The shake component sits on the same object as the script, which is how ExecuteEvents()
    // reaches it although the record itself is empty.
    post.AddComponent<game::ShakeCamera>().myValue = 0.4f;
    post.GetComponent<game::EventingScript>()->ExecuteEvents();
    m.r.Frames(1);
    EXPECT_FLOAT_EQ(shake._time, 0.4f);
    EXPECT_FLOAT_EQ(shake.transform().LocalPosition().x, 1);
    // Thirty frames are half a second, longer than the 0.4 seconds asked for, so the camera must
    // be back at zero.
    m.r.Frames(30);
    EXPECT_FLOAT_EQ(shake.transform().LocalPosition().x, 0);
}

TEST_F(Scripts, ALoneEndOfStageFoundsItsManagerAndEndsTheStageWithoutInput) {
    game::Eventing e;
    e.endStage = true;
    Script("End", e).ExecuteEvents();  // never set up
    EXPECT_FALSE(level->gameCam->gameObject().ActiveSelf());
    EXPECT_TRUE(level->gameCam2X->gameObject().ActiveSelf());
    EXPECT_TRUE(m.r.runner->gameWillEnd);
    EXPECT_FALSE(m.r.manager->_playerInput);
    // Completion is not part of the call itself: it arrives within the next 15 frames, while the
    // cameras and the input change at once.
    EXPECT_FALSE(completed());
    m.r.Frames(15);
    EXPECT_TRUE(completed());
}

TEST_F(Scripts, SlowMotionOnlyWhenTheRecordAsks) {
    Script("Nothing", {}).ExecuteEvents();
    EXPECT_FALSE(slow->Running());
    EXPECT_EQ(m.Playing(11) + m.Playing(65), 0);
    EXPECT_FLOAT_EQ(m.r.world.time().TimeScale(), 1);
}

TEST_F(Scripts, TheStagesOwnScriptRunsOnceWhenTheStageEnds) {
    engine::GameObject& confetti = m.r.world.CreateObject("Confetti");
    game::Eventing e;
    e.activateObjects = {&confetti};
    level->stages[0].eventingScript = &stage->AddComponent<game::EventingScript>();
    level->stages[0].eventingScript->eventing = e;
    level->stages[0].eventingScript->SetupE(m.r.manager);
    m.r.manager->StageEndNew();
    EXPECT_TRUE(confetti.ActiveSelf());
    // Hiding the confetti by hand makes a second run visible, since a script that ran again would
    // show it once more.
    confetti.SetActive(false);
    m.r.manager->StageEndNew();
    EXPECT_FALSE(confetti.ActiveSelf());
}

TEST_F(Scripts, ATimelineStepsThroughItsChildrenAndStopsAfterTheLast) {
    engine::GameObject& events = m.r.world.CreateObject("Events");
    // The parent stays inactive until all three children are in place, so the timeline first wakes
    // with its full list of slots.
    events.SetActive(false);
    engine::GameObject& first = m.r.world.CreateObject("ShownFirst");
    engine::GameObject& second = m.r.world.CreateObject("ShownSecond");
    game::Eventing a, b;
    a.deactivateObjects = {&first};
    b.deactivateObjects = {&second};
    Script("A", a, &events);
    // A child without a script still takes up a step, so B is reached on the third call and not on
    // the second.
    m.r.world.CreateObject("NoScript", &events);
    Script("B", b, &events);
    auto& timeline = events.AddComponent<game::TimeLineEvents>();
    events.SetActive(true);

    timeline.ExecuteNextEvent();
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
    timeline.ExecuteNextEvent();  // the empty slot
    EXPECT_TRUE(second.ActiveSelf());
    timeline.ExecuteNextEvent();
    EXPECT_FALSE(second.ActiveSelf());
    second.SetActive(true);
    // Calls past the end must do nothing: the object shown again by hand stays shown, and the
    // index stays at 3, the number of children.
    for (int i = 0; i < 3; ++i) timeline.ExecuteNextEvent();
    EXPECT_TRUE(second.ActiveSelf());
    EXPECT_EQ(timeline.currentEventInd, 3);
}

TEST_F(Scripts, ACutSceneTakesTheRunnerFramesItAndGivesItBack) {
    engine::GameObject& rig = m.r.world.CreateObject("CameraRig");
    m.r.manager->_cameraFollow = &rig.AddComponent<game::CameraFollow>();
    engine::GameObject& scene = m.r.world.CreateObject("Cut");
    auto& player = scene.AddComponent<engine::TimelinePlayer>();
    // Automatic play is off, so the playing state checked later can only come from the script.
    player.playOnAwake = false;
    player.timeline.duration = 2;
    auto& cut = scene.AddComponent<game::CutSceneScript>();
    cut.cutScene = &player;
    cut.camSetup.camHeight = 3;
    auto& script = scene.AddComponent<game::EventingScript>();
    m.r.Frames(1);

    script.ExecuteEvents();  // the cut scene is a companion of the script
    EXPECT_FALSE(m.r.runner->run);
    EXPECT_TRUE(player.IsPlaying());
    // The addresses are compared: the follower uses the cut scene's own setup and not a copy, so
    // that component has to stay alive while it is framed.
    EXPECT_EQ(m.r.manager->_cameraFollow->_currentCamSetup, &cut.camSetup);

    // The way out is a separate object without a player of its own; its flag makes the same
    // CutSceneProc() give the runner back.
    game::CutSceneScript& exit = m.r.world.CreateObject("Exit").AddComponent<game::CutSceneScript>();
    exit.exitCutScene = true;
    exit.CutSceneProc();
    EXPECT_TRUE(m.r.runner->run);
    EXPECT_TRUE(m.r.runner->_rigidbody->isKinematic);
}

TEST_F(Scripts, ATimedAnimatorStartsOnceItsSecondsOfPlayHavePassed) {
    engine::GameObject& o = m.r.world.CreateObject("Crane");
    auto& anim = o.AddComponent<engine::Animator>();
    auto& timer = o.AddComponent<game::ObjectActivatorWithTimer>();
    timer.activationSecond = 3;
    m.r.Frames(120);  // before the first steer: does not count
    EXPECT_FLOAT_EQ(anim.speed, 0);
    m.r.manager->_playerInput = true;
    // Three seconds are 180 frames. At 179 the timer must still wait, and the three frames after
    // it leave room for rounding. Had the 120 idle frames counted, it would have started long
    // before.
    m.r.Frames(179);
    EXPECT_FALSE(timer.activated);
    m.r.Frames(3);
    EXPECT_TRUE(timer.activated);
    EXPECT_FLOAT_EQ(anim.speed, 1);
}

}  // namespace
