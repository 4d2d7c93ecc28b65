/*
 * Flies the finish stage's UFO group inside a complete test level and checks which children count
 * as UFOs and how the group moves. The fixture builds the game scene first, then the group, and
 * only then starts the level, so the group already exists when the level comes up. The tests set
 * the input and step the frames by hand, then read the position of the group's root.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/finish/UFOManager.h"
#include "tests/game/level/LevelTestWorld.h"
#include "tests/game/level/TestModeScene.h"

namespace game::leveltest {
namespace {

class UFOFlight : public ::testing::Test {
protected:
    void SetUp() override {
        lw.BuildScene(TestModeScene());
        // Three kinds of child: A has a body itself, StillCam has none, and B has one only on its
        // own child.
        lw.BuildScene(R"([ { "name": "Group", "components": [ { "type": "UFOManager" } ],
            "children": [
              { "name": "A", "components": [ { "type": "Rigidbody", "useGravity": false } ] },
              { "name": "StillCam" },
              { "name": "B", "children": [ { "name": "Body", "components": [ { "type": "Rigidbody", "useGravity": false } ] } ] } ] } ])");
        gm = &lw.Start();
        group = lw.w.world.FindFirst<UFOManager>();
        // An assertion in SetUp skips the test body, so no test dereferences a missing group.
        ASSERT_NE(group, nullptr);
    }
    float RootZ() { return group->transform().Position().z; }

    LevelWorld lw;
    GameManager* gm = nullptr;
    UFOManager* group = nullptr;
};

TEST_F(UFOFlight, TheStillCameraIsNoUfoAndEachUfoKeepsTheFirstBodyOfItsHierarchy) {
    ASSERT_EQ(group->UFOS.size(), 2u);
    EXPECT_EQ(group->UFOS[0]->Name(), "A");
    EXPECT_EQ(group->UFOS[1]->Name(), "B");
    EXPECT_EQ(&group->UFOSRB[1]->gameObject(), lw.w.world.Find("Group/B/Body"));
}

TEST_F(UFOFlight, NothingHappensUntilRunThenItFliesStraightWhateverTheSteering) {
    // Steering is held fully to one side for the whole test, so the x position at the end shows
    // that it was ignored.
    lw.w.world.input().SetAxisOverride({1, 0});
    lw.w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(RootZ(), 0);
    EXPECT_FALSE(gm->_playerInput);  // input is not even read

    group->run = true;
    lw.w.Frames(1, 0.02f);
    EXPECT_TRUE(gm->_playerInput);      // the first real input starts play
    EXPECT_NEAR(RootZ(), 0.6f, 1e-4f);  // toward one unit ahead by frame time x 30
    for (const auto& body : group->UFOSRB) EXPECT_EQ(body->velocity, engine::Vec3(0, 0, 10));
    lw.w.Frames(10, 0.05f);
    EXPECT_NEAR(group->transform().Position().x, 0, 1e-4f);  // steering moves nothing sideways

    // The run flag is still set, so the stop has to win over it.
    group->stopCharacter = true;
    const float z = RootZ();
    lw.w.Frames(5);
    EXPECT_FLOAT_EQ(RootZ(), z);
}

}  // namespace
}  // namespace game::leveltest
