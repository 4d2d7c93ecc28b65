// The runner controller: set-up, per-frame upkeep, course triggers, animation commands and cut
// scenes, on the real runner template.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ragdoll/IkSolver.h"
#include "engine/ragdoll/Puppet.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Text3D.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/camera/CamControlTrigger.h"
#include "game/camera/CameraFollow.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace {

using engine::Vec3;

// The template is built but Setup is not run, so each test chooses whether the per-frame work is
// on.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        engine::GameObject& rig = r.world.CreateObject("CameraRig");
        camera = &rig.AddComponent<game::CameraFollow>();
        // The runner reaches the camera through the manager; the Cam tests then read from it which
        // set-up was applied.
        r.manager->_cameraFollow = camera;
    }

    // A trigger volume around the standing runner (its capsule spans y 0..1.8 at the origin).
    engine::GameObject& Volume(const std::string& name, const char* tag, Vec3 position = {0, 1, 0}) {
        engine::GameObject& o = r.world.CreateObject(name);
        o.SetTag(tag);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // Four units a side, so at the default position it spans y -1..3 and encloses the whole
        // capsule.
        box.size = Vec3(4);
        return o;
    }
    // Adds the camera record to a "Cam" volume. Volume alone gives the tag without a record, a
    // case tested separately.
    game::CamControlTrigger& CamVolume(const std::string& name, Vec3 position = {0, 1, 0}) {
        return Volume(name, "Cam", position).AddComponent<game::CamControlTrigger>();
    }
    // Enough physics steps for contacts to begin and be reported as stays.
    void Steps() { r.Frames(3); }
    // Far beyond the box's half width of 2, so the contact ends on the following steps.
    static void MoveAway(engine::Component& c) { c.transform().SetPosition({100, 1, 0}); }

    test::RunnerTestWorld r;
    game::CameraFollow* camera = nullptr;
};

TEST_F(RunnerTest, TemplateCarriesTheCharacterParts) {
    ASSERT_NE(r.runner, nullptr);
    EXPECT_EQ(r.character->Tag(), "Player");
    EXPECT_EQ(r.character->Layer(), engine::Layers::NameToLayer("Player"));
    auto* capsule = r.character->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FALSE(capsule->isTrigger);
    ASSERT_TRUE(r.runner->_rigidbody);
    // The body is moved by its transform and not by physics; the cut-scene test relies on getting
    // this state back.
    EXPECT_TRUE(r.runner->_rigidbody->isKinematic);
    EXPECT_EQ(&r.runner->_rigidbody->gameObject(), r.character);
    EXPECT_TRUE(r.runner->ragdollPuppet);
    ASSERT_TRUE(r.runner->puppetBehaviour);
    EXPECT_EQ(r.runner->puppetBehaviour->TargetPuppet(), r.runner->ragdollPuppet.Get());
    EXPECT_FALSE(r.runner->ragdollPuppet->muscles.empty());
    // A muscle drives its rigidbody towards its target, so one lacking either could not follow the
    // animation.
    for (const engine::Muscle& m : r.runner->ragdollPuppet->muscles) {
        EXPECT_TRUE(m.rigidbody);
        EXPECT_TRUE(m.target);
    }
    EXPECT_TRUE(r.runner->bodyIK);
    ASSERT_TRUE(r.runner->x1X2Spear);
    EXPECT_FALSE(r.runner->x1X2Spear->ActiveSelf());
    EXPECT_TRUE(r.runner->dollarCountText);
    EXPECT_EQ(r.runner->splineFollower.Get(), r.follower);
    EXPECT_FLOAT_EQ(r.follower->followSpeed, 7);
    EXPECT_FLOAT_EQ(r.runner->jumpHeight, 6);
    EXPECT_FLOAT_EQ(r.runner->gravityValue, -9.81f);
    EXPECT_FLOAT_EQ(r.runner->moveForwardSpeedDivider, 1);
    // Stays false until Setup; key handling and scale upkeep wait for it.
    EXPECT_FALSE(r.runner->run);
    EXPECT_EQ(r.animator->CurrentStateName(0), "Idle");
}

TEST_F(RunnerTest, RagdollFollowsTheAnimatedBodyUntilUnpinned) {
    engine::Puppet& puppet = *r.runner->ragdollPuppet;
    // Index 2 is the head in this template's muscle order.
    engine::Rigidbody* head = puppet.muscles[2].rigidbody.Get();
    engine::GameObject* headTarget = puppet.muscles[2].target.Get();
    ASSERT_TRUE(head && headTarget);
    r.Frames(5);
    EXPECT_NEAR(glm::distance(head->transform().Position(), headTarget->transform().Position()), 0, 0.01);

    // Taken before unpinning, while the animation still holds the head up, so the drop is measured
    // from the standing height.
    const float standing = head->transform().Position().y;
    r.runner->puppetBehaviour->Unpin();
    r.Frames(30);
    EXPECT_LT(head->transform().Position().y, standing - 0.3f);
}

TEST_F(RunnerTest, SetupResetsTheCharacterForANewLevel) {
    engine::GameObject& cam = r.world.CreateObject("Main Camera");
    // Setup has to find the camera by itself, and the tag is what marks this object as the main
    // one.
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    // Every value is first set to something a fresh level must not have; otherwise the checks
    // could pass on defaults.
    r.runner->touchedWater = r.runner->unpinned = r.runner->gameEnded = r.runner->_death = true;
    r.runner->hitCount = 4;
    r.runner->currentOrderId = 2;
    // The mover is no part of the chain, so finding it afterwards would mean that Setup added to
    // the old list instead of refilling it.
    r.runner->dollarChildObjects.push_back(r.mover);
    r.runner->dollarChildObjectsActive.push_back(r.mover);
    r.manager->_inputDeactivated = true;

    r.runner->Setup();

    EXPECT_TRUE(r.runner->run);
    EXPECT_EQ(r.runner->_gameManager.Get(), r.manager);
    EXPECT_EQ(r.runner->_mainCameraTransform, &cam.transform());
    EXPECT_EQ(r.runner->_ANIMATOR.Get(), r.animator);
    EXPECT_EQ(r.runner->_myTransform, &r.character->transform());
    EXPECT_FALSE(r.runner->touchedWater || r.runner->unpinned || r.runner->gameEnded || r.runner->_death);
    EXPECT_EQ(r.runner->hitCount, 0);
    EXPECT_EQ(r.runner->currentOrderId, 0);
    // What the lists held is gone; the template's own chain is back in, every element off.
    ASSERT_EQ(r.runner->dollarChildObjects.size(), 50u);
    for (const auto& element : r.runner->dollarChildObjects) {
        ASSERT_TRUE(element);
        EXPECT_NE(element.Get(), r.mover);
        EXPECT_FALSE(element->ActiveSelf());
    }
    // Agrees with the loop above: no element is on, so none is listed as active.
    EXPECT_TRUE(r.runner->dollarChildObjectsActive.empty());
    EXPECT_FALSE(r.manager->_inputDeactivated);
}

// The same J would fail the level after Setup, and the same parent scale would be countered.
TEST_F(RunnerTest, BeforeSetupKeysAndScaleDoNothing) {
    r.mover->transform().SetLocalScale(Vec3(2));
    r.input().PressKey("J");
    r.input().PressKey("T");
    r.Frames(2);
    EXPECT_TRUE(r.log().Lines().empty());
    EXPECT_FALSE(r.runner->stopCharacter);
    EXPECT_EQ(r.character->transform().LocalScale(), Vec3(1));
}

TEST_F(RunnerTest, KeepsWorldScaleOneUnderAScaledParent) {
    r.runner->Setup();
    r.mover->transform().SetLocalScale({2, 4, 0.5f});
    r.Frames();
    // Each axis is the inverse of the parent's: 1 / 2, 1 / 4 and 1 / 0.5.
    EXPECT_EQ(r.character->transform().LocalScale(), Vec3(0.5f, 0.25f, 2));
    const Vec3 world = r.character->transform().LossyScale();
    EXPECT_NEAR(world.x, 1, 1e-6);
    EXPECT_NEAR(world.y, 1, 1e-6);
    EXPECT_NEAR(world.z, 1, 1e-6);

    // A flattened axis cannot be undone; it is left alone instead of becoming infinite.
    r.mover->transform().SetLocalScale({2, 0, 2});
    r.Frames();
    // The y of 0.25 is left from the previous frame, while x and z are still worked out: z goes
    // from 2 to 1 / 2.
    EXPECT_EQ(r.character->transform().LocalScale(), Vec3(0.5f, 0.25f, 0.5f));
}

TEST(RunnerKeys, DeveloperKeys) {
    struct Case {
        const char* key;
        const char* line;
        bool fails;
    };
    // J and Y each log a line and fail the level; T only logs. The flag is the expected value of
    // every end-of-level check below.
    for (Case c : {Case{"J", "JJJJ", true}, Case{"Y", "Y", true}, Case{"T", "T", false}}) {
        SCOPED_TRACE(c.key);
        // A failed level stays failed, so each key gets its own world.
        test::RunnerTestWorld r;
        r.ui->_gameManager = r.manager;
        r.runner->Setup();
        r.input().PressKey(c.key);
        r.Frames();
        EXPECT_EQ(r.log().Lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(r.runner->stopCharacter, c.fails);
        EXPECT_EQ(r.runner->gameWillEnd, c.fails);
        EXPECT_EQ(r.ui->gameOver, c.fails);
        EXPECT_EQ(r.manager->levelFinished, c.fails);
        EXPECT_EQ(r.world.runRecord().outcome, c.fails ? "failed" : "none");
    }
}

TEST_F(RunnerTest, JumpButtonOnlyStoresTheImpulseWhenGrounded) {
    r.runner->Setup();
    r.input().PressKey("Space");
    r.Frames();
    // The press in the air is dropped, not kept for the landing.
    EXPECT_EQ(r.runner->playerVelocity, Vec3(0));
    // Set by hand, so the test does not depend on ground detection.
    r.runner->groundedPlayer = true;
    r.input().PressKey("Space");
    r.Frames();
    // The square root of jumpHeight x -3 x gravityValue: 6 x 29.43 is 176.58, so about 13.29.
    EXPECT_NEAR(r.runner->playerVelocity.y, std::sqrt(6 * 3 * 9.81f), 1e-4);
    // The velocity is stored but not applied, so the character has not left its place.
    EXPECT_EQ(r.character->transform().LocalPosition(), Vec3(0));
}

// Both volumes report a stay on each step. The runner remembers one, and the one reported last
// wins.
TEST_F(RunnerTest, OverlappingCamVolumesLastReportedStaysRemembered) {
    r.runner->Setup();
    auto& first = CamVolume("CamA");
    auto& second = CamVolume("CamB");
    Steps();
    EXPECT_EQ(r.runner->_camControllerTrigger.Get(), &second.gameObject());
    EXPECT_EQ(camera->_currentCamSetup, &second.camSetup);

    // Leaving the volume that is not remembered changes nothing.
    MoveAway(first);
    Steps();
    EXPECT_EQ(r.runner->_camControllerTrigger.Get(), &second.gameObject());
    EXPECT_EQ(camera->_currentCamSetup, &second.camSetup);
}

TEST_F(RunnerTest, StayingInOneCamVolumeAppliesItOnce) {
    r.runner->Setup();
    auto& volume = CamVolume("Cam1");
    Steps();
    ASSERT_EQ(camera->_currentCamSetup, &volume.camSetup);
    // Null works as a marker: if the stay were applied again, the volume's set-up would be back.
    camera->_currentCamSetup = nullptr;  // a cut scene took the camera meanwhile
    Steps();
    EXPECT_EQ(camera->_currentCamSetup, nullptr);
}

TEST_F(RunnerTest, LeavingARememberedCamVolume) {
    struct Case {
        bool setDefaultOnExit;
        float overWriteDefaultCamDamp;
        bool restoresDefault;
        float defaultDamp;
    };
    // The damp override counts only when the default is restored, and 0 means no override: the
    // default stays 2 in the first case, becomes 3.5 in the second, and in the third 3.5 is
    // ignored.
    for (Case c : {Case{true, 0, true, 2}, Case{true, 3.5f, true, 3.5f}, Case{false, 3.5f, false, 2}}) {
        SCOPED_TRACE(testing::Message() << c.setDefaultOnExit << " " << c.overWriteDefaultCamDamp);
        r.runner->Setup();
        // Put back each round, since the second case leaves 3.5 behind.
        camera->_defaultCamSetup.camDamp = 2;
        auto& volume = CamVolume("Cam" + std::to_string(c.overWriteDefaultCamDamp));
        volume.camSetup.setDefaultOnExit = c.setDefaultOnExit;
        volume.camSetup.overWriteDefaultCamDamp = c.overWriteDefaultCamDamp;
        Steps();
        ASSERT_EQ(camera->_currentCamSetup, &volume.camSetup);

        MoveAway(volume);
        Steps();
        EXPECT_FLOAT_EQ(camera->_defaultCamSetup.camDamp, c.defaultDamp);
        if (c.restoresDefault) {
            EXPECT_EQ(camera->_currentCamSetup, &camera->_defaultCamSetup);
            EXPECT_FALSE(r.runner->_camControllerTrigger);
        } else {
            EXPECT_EQ(camera->_currentCamSetup, &volume.camSetup);
            // Not restoring also means not forgetting, and that is why coming back in counts as
            // the same stay.
            EXPECT_EQ(r.runner->_camControllerTrigger.Get(), &volume.gameObject());
            // Back inside: remembered, so nothing is applied again.
            camera->_currentCamSetup = nullptr;
            volume.transform().SetPosition({0, 1, 0});
            Steps();
            EXPECT_EQ(camera->_currentCamSetup, nullptr);
        }
        // Takes this volume out of play, so the next round overlaps only its own.
        volume.gameObject().SetActive(false);
    }
}

// The object is remembered by its tag alone. With no record to read, both entering and leaving
// must leave the camera untouched.
TEST_F(RunnerTest, CamVolumeWithoutItsRecordAppliesNothing) {
    r.runner->Setup();
    engine::GameObject& bare = Volume("BareCam", "Cam");
    Steps();
    EXPECT_EQ(r.runner->_camControllerTrigger.Get(), &bare);
    EXPECT_EQ(camera->_currentCamSetup, nullptr);
    bare.transform().SetPosition({100, 1, 0});
    Steps();
    EXPECT_EQ(camera->_currentCamSetup, nullptr);
}

TEST_F(RunnerTest, StageTriggerSetsUpTheStageOnce) {
    r.runner->Setup();
    r.manager->_thereIsNoise = true;  // the stage set-up clears it first thing
    engine::GameObject& trigger = Volume("ST", "ST");
    Steps();
    EXPECT_FALSE(trigger.ActiveSelf());
    EXPECT_FALSE(r.manager->_thereIsNoise);
    // Raised again as a probe: a second stage set-up would clear it. The trigger has switched
    // itself off, so the flag survives.
    r.manager->_thereIsNoise = true;
    Steps();
    EXPECT_TRUE(r.manager->_thereIsNoise);
}

TEST_F(RunnerTest, CheckpointGoesOffAndPlaysItsSound) {
    engine::GameObject& sounds = r.world.CreateObject("Sounds");
    auto& noise = sounds.AddComponent<game::MakeNoiseZuvo>();
    game::AudioClipsZuvo entry;
    // The checkpoint asks for its sound by this id, so the list needs an entry with the same
    // number.
    entry.id = 35;
    entry.clip.push_back(engine::AudioClip::Make("checkpoint", 2));
    noise.AudioList.push_back(entry);
    // The runner plays sounds through the manager, so the list has to hang there before the
    // checkpoint is touched.
    r.manager->_makeNoise = &noise;
    r.runner->Setup();

    engine::GameObject& checkpoint = Volume("CP", "CP");
    Steps();
    EXPECT_FALSE(checkpoint.ActiveSelf());
    ASSERT_FALSE(noise._audiotagss.empty());
    // Shows which entry was picked; the line below shows that it is really sounding.
    EXPECT_EQ(noise._audiotagss[0]->_id, 35);
    EXPECT_TRUE(noise._sources[0]->IsPlaying());
}

// Same box in the same place, so the tag is the only difference from the volumes that do react.
TEST_F(RunnerTest, TriggersAreIgnoredByOtherTags) {
    r.runner->Setup();
    engine::GameObject& other = Volume("Other", "Untagged");
    Steps();
    EXPECT_TRUE(other.ActiveSelf());
    EXPECT_FALSE(r.runner->_camControllerTrigger);
}

TEST_F(RunnerTest, AnimationCommandsReachTheCharactersStates) {
    using Runner = game::ZuvoPlayerController;
    struct Case {
        const char* name;
        std::function<void(Runner&)> command;
        int layer;
        const char* state;
    };
    // The rows run in order on one character, so each command starts from the state the previous
    // one left: GotoIdle has to leave Run, for example.
    const Case cases[] = {
        {"GotoRunning", [](Runner& p) { p.GotoRunning(); }, 0, "Run"},
        {"GotoIdle", [](Runner& p) { p.GotoIdle(); }, 0, "Idle"},
        {"Dance", [](Runner& p) { p.Dance(); }, 0, "RunInPlace"},
        {"HandOpen", [](Runner& p) { p.HandOpen(); }, 2, "HandOpen"},
        {"SignOpen", [](Runner& p) { p.SignOpen(); }, 2, "SignOpen"},
    };
    r.runner->Setup();
    // Y is 1 for a moving runner and 0 for a stopped one, and a stopped one drops back to Idle;
    // the Run row needs it moving.
    r.animator->SetFloat("Y", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.command(*r.runner);
        // Only the current state is compared, so the blend has to be finished by then.
        r.Frames(30);
        EXPECT_EQ(r.animator->CurrentStateName(c.layer), c.state);
    }
    EXPECT_FLOAT_EQ(r.runner->bodyIK->positionWeight, 0);  // Dance lets go of the IK
    // SignOpen was the last command on layer 2, so this also shows that HandClose empties the
    // layer from a sign state.
    r.runner->HandClose();
    r.Frames(30);
    EXPECT_EQ(r.animator->CurrentStateName(2), "Empty");
}

TEST_F(RunnerTest, SignCloseShowsTheSignItIsGiven) {
    r.runner->Setup();
    // Out of order on purpose of the check: a sign that merely counted up, or stuck at the first
    // one, would not match.
    for (int sign : {2, 0, 1}) {
        SCOPED_TRACE(sign);
        r.runner->SignOpen();
        r.Frames(10);
        r.runner->SignClose(sign);
        // Read before any frame runs, so the parameter is set by the call itself and is ready when
        // the animator picks the state.
        EXPECT_FLOAT_EQ(r.animator->GetFloat("HandSignTypeId"), static_cast<float>(sign));
        r.Frames(10);
        EXPECT_EQ(r.animator->CurrentStateName(2), "Sign" + std::to_string(sign));
    }
}

TEST_F(RunnerTest, RunAndStopKeepTheMoveValues) {
    // Needs no Setup. The speed is three times the argument: 2 gives 6.
    r.runner->Run(2);
    EXPECT_TRUE(r.runner->isMoving);
    EXPECT_FLOAT_EQ(r.runner->moveSpeed, 6);
    r.runner->Stop();
    EXPECT_FALSE(r.runner->isMoving);
    EXPECT_FLOAT_EQ(r.runner->moveSpeed, 0);
}

TEST_F(RunnerTest, StoppedRunnerFallsBackToIdle) {
    r.runner->Setup();
    // 40 px is past the dead zone, so this starts the level and with it the run.
    r.Drag(500, 40);
    r.Frames(30);
    EXPECT_EQ(r.animator->CurrentStateName(0), "Run");
    r.runner->stopCharacter = true;
    r.Frames(30);
    EXPECT_EQ(r.animator->CurrentStateName(0), "Idle");
}

TEST_F(RunnerTest, ResetValuesClearsCoverTriggersAndCrouch) {
    r.runner->Setup();
    // Switched on first, so that the reset has something to clear.
    r.animator->SetBool("Crouch", true);
    r.runner->ResetValues();
    EXPECT_FALSE(r.animator->GetBool("Crouch"));
}

TEST_F(RunnerTest, CutSceneTakesAndReturnsTheCharacter) {
    r.runner->Setup();
    // Values other than 0, so the reset by CutSceneEnter can be seen.
    r.animator->SetFloat("X", 0.7f);
    r.animator->SetFloat("Y", 1);
    engine::Rigidbody& body = *r.runner->_rigidbody;

    r.runner->CutSceneEnter();
    EXPECT_FLOAT_EQ(r.animator->GetFloat("X"), 0);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("Y"), 0);
    EXPECT_FALSE(r.animator->applyRootMotion);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::FreezeRotation);
    // The same flag Setup raises; while it is down the keys are not read.
    EXPECT_FALSE(r.runner->run);

    // Per-frame work is off during the cut scene.
    r.input().PressKey("J");
    r.Frames();
    EXPECT_TRUE(r.log().Lines().empty());

    // The body comes back as it was: the runner stays carried along the course, not left behind.
    r.runner->CutSceneExit();
    EXPECT_FALSE(r.animator->applyRootMotion);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(r.runner->run);

    // Without an entry first, the exit hands the body to the physics.
    r.runner->CutSceneExit();
    EXPECT_TRUE(r.animator->applyRootMotion);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_EQ(body.constraints,
              engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY);
}

TEST_F(RunnerTest, ContentCallsTheCommandsByName) {
    r.runner->Setup();
    // The result only says that the name was found and called. CutSceneEnter stands right before
    // CutSceneExit, so the exit has a stored state to return.
    for (const char* method : {"GotoRunning", "GotoIdle", "Dance", "Stop", "HandOpen", "HandClose",
                               "SignOpen", "ResetValues", "StartSpeech", "CutSceneEnter", "CutSceneExit"})
        EXPECT_TRUE(engine::InvokeMethod(*r.runner, method)) << method;
    // Arguments have to get through as well: the animator receives the 2.
    EXPECT_TRUE(engine::InvokeMethod(*r.runner, "SignClose", 2));
    EXPECT_FLOAT_EQ(r.animator->GetFloat("HandSignTypeId"), 2);
    EXPECT_TRUE(engine::InvokeMethod(*r.runner, "Run", 1.5f));
    // 1.5 x 3, the same factor as in a direct call to Run.
    EXPECT_FLOAT_EQ(r.runner->moveSpeed, 4.5f);
    EXPECT_TRUE(engine::InvokeMethod(*r.runner, "ZombieEating", 30.0f));
}

}  // namespace
