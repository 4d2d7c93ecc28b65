// The level's stage set-up places the stage's zombies from their spawn points: copied values, a
// boss made bigger, sleepers left asleep, and a stage set up again leaving them where they are.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/zombies/ZombieController.h"
#include "tests/game/player/RunnerTestWorld.h"
#include "tests/support/TestWorld.h"

namespace {

// Refs are full paths from the root, so renaming an object means changing its refs and the lookups
// in the test. Each spawn point carries its zombie's values, and the zombies themselves have no
// transform here, so the positions checked later have to come from the set-up.
const char* kStage = R"([
  { "name": "GameManager", "components": [ { "type": "GameManager", "test": true } ] },
  { "name": "Level",
    "components": [ { "type": "LevelManagerSimple", "levelStages": [ {"ref": "Level/Stage1"} ] } ],
    "children": [
      { "name": "Stage1", "components": [ { "type": "StageSetupSimple", "stageObjects": {"ref": "Level/Stage1/Objects"} } ],
        "children": [ { "name": "Objects", "children": [
          { "instance": "Zombie", "name": "Walker" },
          { "instance": "Zombie", "name": "Boss" },
          { "instance": "Zombie", "name": "Sleeper" },
          { "name": "SpawnWalker", "transform": { "position": [1, 0, 20], "rotation": [0, 180, 0] },
            "components": [ { "type": "StaticZombieSetup", "staticZombie": {
              "zombieGO": {"ref": "Level/Stage1/Objects/Walker"}, "health": 30, "targetSeeRange": 6 } } ] },
          { "name": "SpawnBoss", "transform": { "position": [0, 2, 40] },
            "components": [ { "type": "StaticZombieSetup", "staticZombie": {
              "zombieGO": {"ref": "Level/Stage1/Objects/Boss"}, "boss": true, "lives": [{}, {}] } } ] },
          { "name": "SpawnSleeper", "transform": { "position": [-1, 0, 60] },
            "components": [ { "type": "StaticZombieSetup", "staticZombie": {
              "zombieGO": {"ref": "Level/Stage1/Objects/Sleeper"}, "deactiveOnStart": true } } ] } ] } ] } ] }
])";

TEST(ZombiePlacement, TheStageSetUpPlacesItsZombiesFromTheirSpawnPoints) {
    test::TestWorld tw(test::RunnerContentConfig());
    // Opened before the build because the stage instantiates the Zombie template from the content.
    ASSERT_TRUE(tw.world.assets().Open());
    tw.Build(kStage);
    ASSERT_TRUE(tw.errors.empty()) << tw.errors.front().message;
    // The level's own start-up runs the stage set-up by the end of this frame; the test does not
    // call it here.
    tw.Frames(1);
    auto* manager = tw.world.FindFirst<game::GameManager>();
    ASSERT_NE(manager, nullptr);
    engine::GameObject* walker = tw.world.Find("Level/Stage1/Objects/Walker");
    engine::GameObject* boss = tw.world.Find("Level/Stage1/Objects/Boss");
    engine::GameObject* sleeper = tw.world.Find("Level/Stage1/Objects/Sleeper");
    ASSERT_TRUE(walker && boss && sleeper);

    auto* w = walker->GetComponent<game::ZombieController>();
    EXPECT_TRUE(walker->ActiveSelf());
    EXPECT_NEAR(walker->transform().Position().z, 20, 1e-4f);
    // A half turn about y swings forward from +z to -z, so the spawn point's rotation was copied
    // as well as its position.
    EXPECT_NEAR(walker->transform().Forward().z, -1, 1e-4f);
    EXPECT_FLOAT_EQ(w->_health, 30);
    EXPECT_FLOAT_EQ(w->_healthStarted, 30);
    EXPECT_FLOAT_EQ(w->_targetSeeRange, 6);

    auto* b = boss->GetComponent<game::ZombieController>();
    EXPECT_TRUE(b->boss);
    EXPECT_FLOAT_EQ(boss->transform().LocalScale().x, game::ZombieController::kBossScale);
    // The ground height comes from the spawn point's y of 2, and the two empty entries in lives
    // give the life count.
    EXPECT_FLOAT_EQ(b->_groundYPos, 2);
    EXPECT_EQ(b->_lifeCount, 2);

    EXPECT_FALSE(sleeper->ActiveSelf());
    // The sleeper is one of the three stage targets but is left out of both the active count and
    // the zombie list, hence 2, 3 and 2.
    EXPECT_EQ(manager->activeZombies, 2);
    EXPECT_EQ(manager->_stageTargets.size(), 3u);
    EXPECT_EQ(manager->_allZombies.size(), 2u);

    // Setting the stage up again (a stage trigger) leaves the zombies where they are.
    walker->transform().SetPosition({0, 0, 5});
    // Moved to z 5 beforehand, the walker would jump back to 20 if it were placed again; the count
    // staying at 2 also shows that the zombies are not counted twice.
    manager->StageSetup(false);
    EXPECT_NEAR(walker->transform().Position().z, 5, 1e-4f);
    EXPECT_EQ(manager->activeZombies, 2);
}

}  // namespace
