#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/finish/SmoothUFOFollower.h"
#include "game/finish/UFOCollisionChecker.h"
#include "game/finish/X1X2GameController.h"
#include "game/finish/X1X2Target.h"
#include "tests/game/level/LevelTestWorld.h"
#include "tests/game/level/TestModeScene.h"

namespace game::leveltest {
namespace {

using engine::Vec3;

std::string Ufo(int i) {
    return R"({ "name": "Ufo)" + std::to_string(i) + R"(",
      "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                      { "type": "SphereCollider", "isTrigger": true, "radius": 1 },
                      { "type": "UFOCollisionChecker" } ] })";
}

// A target across the centre line at z; tag and layer as given.
std::string Target(const std::string& name, float z, const std::string& tag = "Breakable",
                   const std::string& layer = "Breakable", float x = 0) {
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": ")" + layer +
           R"(", "transform": { "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + R"(] },
      "components": [ { "type": "BoxCollider", "size": [3, 3, 1] }, { "type": "X1X2Target" } ] })";
}

// Three UFOs, a chase rig and the given targets; the lane ends at z 600.
std::string Finish(const std::string& targets) {
    return R"([
  { "name": "Finish", "components": [ { "type": "X1X2GameController",
      "_UFOSHolder": {"ref": "Finish/Ufos"}, "_stillCamHolder": {"ref": "Finish/Chase"},
      "joystick": {"ref": "Finish/Stick"}, "laneEnd": 600 } ],
    "children": [
      { "name": "Ufos", "children": [ )" +
           Ufo(0) + "," + Ufo(1) + "," + Ufo(2) + R"( ] },
      { "name": "Chase", "active": false, "components": [ { "type": "SmoothUFOFollower" } ],
        "children": [ { "name": "ChaseCam", "tag": "MainCamera", "components": [ { "type": "Camera" } ] } ] },
      { "name": "Stick", "active": false },
      { "name": "Targets", "children": [ )" +
           targets + R"( ] } ] } ])";
}

class X1X2Finish : public ::testing::Test {
protected:
    void Build(const std::string& targets) {
        lw.BuildScene(TestModeScene(R"(, "_X1X2Value": 1)"));
        lw.BuildScene(Finish(targets));
        gm = &lw.Start();
        flock = lw.w.world.FindFirst<X1X2GameController>();
        ASSERT_NE(flock, nullptr);
        ASSERT_EQ(flock->UFOS.size(), 3u);
        banner = &lw.w.world.CreateObject("Banner").AddComponent<engine::Text>();
        lw.ui()->importantMessageInfoText = banner;
        gm->_collectedGemCount = 10;
    }
    Vec3 At(size_t i) { return flock->UFOS[i]->transform().Position(); }
    void Steps(int n) { lw.w.Frames(n, 0.02f); }  // one physics step per frame

    LevelWorld lw;
    GameManager* gm = nullptr;
    X1X2GameController* flock = nullptr;
    engine::Text* banner = nullptr;
};

TEST(X1X2Lane, StepsStayInsideTheLaneAndAlwaysAdvance) {
    struct Case {
        const char* name;
        Vec3 p, d, expected;
    };
    const Case cases[] = {
        {"inside", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {"left edge reached", {-8, 0, 0}, {-1, 0, 1}, {-8, 0, 1}},
        {"just inside the edge", {-7.5f, 0, 0}, {-1, 0, 1}, {-8.5f, 0, 1}},
        {"top edge: still slides sideways", {2, 4.5f, 0}, {1, 1, 1}, {3, 4.5f, 1}},
        {"both edges", {8.5f, 4.5f, 3}, {1, 1, 1}, {8.5f, 4.5f, 4}},
        {"back from the edge", {-8, 0, 0}, {1, 0, 1}, {-7, 0, 1}},
        {"a shorter step at the edge advances by its own length", {-8.8f, 0, 0}, {-0.3f, 0, 0.4f}, {-8.8f, 0, 0.4f}},
    };
    for (const auto& c : cases) {
        const Vec3 got = X1X2GameController::LaneStep(c.p, c.d);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.name;
    }
}

TEST_F(X1X2Finish, NothingFliesUntilStartedThenTheFlockLinesUp) {
    Build("");
    const Vec3 before = At(0);
    Steps(10);
    EXPECT_EQ(At(0), before);
    EXPECT_FALSE(lw.w.world.FindFirst<engine::Camera>()->gameObject().Name() == "ChaseCam");

    flock->StartX1X2Game();
    EXPECT_EQ(gm->_gameSection, GameSection::X1X2);
    Steps(1);
    // Lined up on the first running frame (after its physics), then one unit per physics step.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(At(i).z, 80 + 12.0f * i, 1e-4f) << i;
    Steps(1);
    EXPECT_NEAR(At(0).z, 81, 1e-4f);
    EXPECT_EQ(engine::Camera::Main(lw.w.world)->gameObject().Name(), "ChaseCam");
    EXPECT_TRUE(flock->joystick->ActiveSelf());
}

TEST_F(X1X2Finish, FullLeftSlidesOneUnitPerStepToTheEdgeAndTiltsWithinLimits) {
    Build("");
    flock->StartX1X2Game();
    lw.w.world.input().SetAxisOverride({-1, 0});
    Steps(2);
    EXPECT_TRUE(gm->_playerInput);  // the first real input starts play
    const float x = At(0).x;
    Steps(1);
    EXPECT_NEAR(At(0).x, x - 1, 1e-4f);
    Steps(20);
    EXPECT_NEAR(At(0).x, -8, 1e-4f);  // -9 is outside the lane
    EXPECT_NEAR(At(0).z, 80 + 22, 1e-3f);

    // Rolled toward +5 per unit left, but at x -8 the target (40 degrees) is past the limit, so
    // the lean stops where it was when the UFO crossed x -5.
    const float roll = flock->UFOS[0]->transform().EulerAngles().z;
    EXPECT_GT(roll, 0);
    EXPECT_LT(roll, X1X2GameController::kTiltLimit);
    Steps(20);
    EXPECT_FLOAT_EQ(flock->UFOS[0]->transform().EulerAngles().z, roll);

    // Released: the lean stays for 0.6 s, then levels out.
    lw.w.world.input().SetAxisOverride({0, 0});
    lw.w.Seconds(0.5f, 0.02f);
    EXPECT_FLOAT_EQ(flock->UFOS[0]->transform().EulerAngles().z, roll);
    lw.w.Seconds(1.5f, 0.02f);
    EXPECT_NEAR(flock->UFOS[0]->transform().EulerAngles().z, 0, 0.5f);
}

// A finger kept down from the run into the flight takes the stick without being lifted, and the
// flock moves at the pace the content sets.
TEST_F(X1X2Finish, AFingerHeldFromTheRunSteersTheFlockAtTheContentsPace) {
    Build("");
    auto& canvas = lw.w.world.CreateObject("StickCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& area = lw.w.world.CreateObject("StickArea", &canvas);
    auto& rect = area.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    area.AddComponent<engine::Image>().color.a = 0;
    auto& stick = area.AddComponent<engine::Joystick>();
    stick.handleRange = 100;
    stick.takesHeldFinger = true;
    area.SetActive(false);
    flock->joystick = &area;
    flock->forwardStep = 0.4f;
    flock->sideStep = 0.3f;

    lw.w.world.input().PressFinger(0, {540, 500});  // down since the run
    Steps(3);
    flock->StartX1X2Game();
    Steps(2);
    EXPECT_TRUE(stick.Pressed());
    lw.w.world.input().MoveFinger(0, {540 - 300, 500});
    Steps(2);  // the stick reads it, then the flock
    const Vec3 from = At(0);
    Steps(5);
    EXPECT_NEAR(At(0).x - from.x, -5 * 0.3f, 1e-3f);
    EXPECT_NEAR(At(0).z - from.z, 5 * 0.4f, 1e-3f);
}

TEST_F(X1X2Finish, EachHitShowsTheNextBannerAndTheLastUfoEndsTheStageWithTheMultiplier) {
    Build(Target("A", 150) + "," + Target("B", 250) + "," + Target("C", 350));
    auto& follower = *lw.w.world.FindFirst<SmoothUFOFollower>(true);
    flock->StartX1X2Game();
    Steps(1);
    engine::GameObject* lead = flock->UFOS[2].Get();
    EXPECT_EQ(follower.target.Get(), lead);

    // The leading UFO reaches A first; the camera moves on to the next one.
    Steps(50);
    EXPECT_EQ(banner->text, "X1");
    EXPECT_EQ(flock->UFOS.size(), 2u);
    EXPECT_EQ(follower.target.Get(), flock->UFOS[1].Get());
    EXPECT_FALSE(lw.w.world.FindAllWithTag("Breakable").empty());
    lw.w.Seconds(1);
    EXPECT_FALSE(lead->GetComponent<engine::Rigidbody>()->isKinematic);  // dropped out, falling
    EXPECT_LT(lead->transform().Position().y, 0);

    lw.w.Seconds(3.5f, 0.02f);
    EXPECT_EQ(banner->text, "X3");
    EXPECT_TRUE(flock->UFOS.empty());
    EXPECT_EQ(flock->multiplier, 3);
    EXPECT_EQ(gm->_X1X2Value, 3);

    const int gems = lw.data().gemCount;
    lw.w.Seconds(0.5f);
    EXPECT_TRUE(gm->levelFinished);
    EXPECT_EQ(gm->endCause, "finished");
    EXPECT_EQ(lw.data().gemCount, gems + (10 + 5) * 3);  // collected plus the completion reward, times X3

    nlohmann::json run;
    flock->WriteRunStats(run);
    EXPECT_EQ(run["multiplier"], 3);
}

TEST_F(X1X2Finish, TwoUfosHittingAtOnceShowX1ThenX2AndBothLeave) {
    Build(Target("Centre", 150) + "," + Target("Side", 150, "Breakable", "Breakable", 4));
    flock->StartX1X2Game();
    Steps(1);
    // Side by side: each enters its own target in the same step.
    flock->UFOS[1]->transform().SetPosition({4, 0, At(2).z});
    Steps(50);
    EXPECT_EQ(banner->text, "X2");
    EXPECT_EQ(flock->order, 3);
    EXPECT_EQ(flock->UFOS.size(), 1u);
}

TEST_F(X1X2Finish, TargetsWithTheWrongTagOrLayerAreIgnoredAndTheLaneEndStillEndsTheStage) {
    Build(Target("WrongTag", 150, "Untagged") + "," + Target("WrongLayer", 200, "Breakable", "Default"));
    flock->StartX1X2Game();
    lw.w.Seconds(11, 0.02f);  // to the lane end at z 600 and past
    EXPECT_EQ(flock->order, 1);
    EXPECT_TRUE(flock->UFOS.empty());
    EXPECT_TRUE(gm->levelFinished);
    EXPECT_EQ(gm->_X1X2Value, 1);  // no banner, no multiplier
    EXPECT_EQ(banner->text, "");
}

}  // namespace
}  // namespace game::leveltest
