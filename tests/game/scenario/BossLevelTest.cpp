// A boss level through the real executable: what the run report says of the king, the boss and
// the obstacles when the bot wins the domino level and when it lets the blocks through. And what
// a player sees of the king in the block level: his anger at a block his hands let in, the burst
// of his punch, his power label gone once he has fallen, and the posts the winner shoots down.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "game/bot/Bot.h"
#include "game/stackbattle/CylinderOld.h"
#include "game/stackbattle/ObjectManager.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/RunZuvo.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/ShippedLevelWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using Json = nlohmann::json;

Json PlayDominoLevel(const char* mode) {
    const test::TempDir dir;
    const auto r = test::RunZuvo("--headless --content " ZUVO_TEST_CONTENT " --data-dir " + dir.Path() + " --seed 3 --level " +
                                 std::to_string(test::PlaceOf(17)) + " --bot " + mode +
                                 " --until level-end --frames 7200 --report " + dir.Path("report.json"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir.Path("report.json"));
    const Json report = Json::parse(in, nullptr, false);
    return report.is_object() ? report["run"] : Json();
}

TEST(BossLevel, TheReportCountsThePowersAndWhatFell) {
    const Json won = PlayDominoLevel("win");
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["levelAsset"], "Levels/Lv17");
    EXPECT_EQ(won["outcome"], "completed") << won.dump();
    EXPECT_GE(won["kingPower"].get<float>(), won["enemyPower"].get<float>()) << "the king kept enough power";
    EXPECT_EQ(won["dominoesFelled"], 40) << "every row knocked over by its cylinder";
    EXPECT_GE(won["blocksFelled"].get<int>(), 2);
    EXPECT_TRUE(won.contains("soldiersLostToWalls"));

    const Json lost = PlayDominoLevel("lose");
    EXPECT_EQ(lost["outcome"], "failed") << lost.dump();
    EXPECT_EQ(lost["endCause"], "king down");
    EXPECT_EQ(lost["kingPower"], 0);
}

// What the registry's effects showed while the bot played the block level to its end.
struct KingSeen {
    bool angry = false;  // the anger effect was up, emitting
    bool punch = false;  // the punch burst was up, emitting
    bool scoreUpAtEnd = true;
    int posts = 0, postsStanding = 0;
    std::string outcome;
};

KingSeen WatchTheKing(game::bot::BotMode mode) {
    engine::WorldConfig config;
    config.seed = 3;
    test::ShippedLevelWorld shipped(config);
    engine::World& world = shipped.world;
    KingSeen seen;
    EXPECT_EQ(shipped.Start(test::PlaceOf(16)), "");
    world.input().SetSource(std::make_unique<game::bot::Bot>(mode, nullptr));
    world.Step(test::kFrame);
    const game::ObjectManager* registry = game::ObjectManager::Instance();
    EXPECT_NE(registry, nullptr);
    if (!registry || !registry->AngryParticle() || !registry->PunchParticle() || !registry->ScoreObject()) {
        ADD_FAILURE() << "the registry lacks the anger, punch or score object";
        return seen;
    }
    auto emitting = [](const engine::GameObject* o) {
        const auto* effect = o->GetComponent<engine::ParticleEffect>();
        return o->ActiveInHierarchy() && effect && effect->ParticleCount() > 0;
    };
    while (!world.runRecord().levelEnded && world.time().GameTime() < 120) {
        world.Step(test::kFrame);
        seen.angry = seen.angry || emitting(registry->AngryParticle());
        seen.punch = seen.punch || emitting(registry->PunchParticle());
    }
    seen.scoreUpAtEnd = registry->ScoreObject()->ActiveInHierarchy();
    for (const game::CylinderOld* post : world.FindAll<game::CylinderOld>(true)) {
        ++seen.posts;
        seen.postsStanding += post->gameObject().ActiveSelf() ? 1 : 0;
    }
    seen.outcome = world.runRecord().outcome;
    return seen;
}

TEST(BossLevel, TheKingShowsHisAngerHisPunchAndNoPowerLabelOnceFallen) {
    const KingSeen won = WatchTheKing(game::bot::BotMode::Win);
    EXPECT_EQ(won.outcome, "completed");
    EXPECT_TRUE(won.punch) << "the punch landed without a burst";
    EXPECT_TRUE(won.scoreUpAtEnd) << "the winner keeps his power label";
    EXPECT_GT(won.posts, 0);
    EXPECT_EQ(won.postsStanding, 0) << "the winner shoots every post down";

    const KingSeen lost = WatchTheKing(game::bot::BotMode::Lose);
    EXPECT_EQ(lost.outcome, "failed");
    EXPECT_TRUE(lost.angry) << "blocks reached the hands without the king's anger showing";
    EXPECT_FALSE(lost.punch);
    EXPECT_FALSE(lost.scoreUpAtEnd) << "the fallen king's power label is still up";
}

}  // namespace
