// The battles' characters as shipped: every skinned figure finds an object for each joint of its
// skin, every soldier wears the figure and gun from his file, and a beaten king's skin takes the
// grey of his death material; the rival squads' guards are drawn from their file too.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelSelection.h"
#include "game/stackbattle/EnemyCollider.h"
#include "game/stackbattle/HexInfo.h"
#include "game/stackbattle/KingController.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TestWorld.h"

namespace {

class ShippedBattle {
public:
    explicit ShippedBattle(int level) : tw(Config(dir)), world(tw.world) {
        EXPECT_TRUE(world.assets().Open());
        EXPECT_EQ(game::SelectLevel(world, test::PlaceOf(level)), "");
        EXPECT_TRUE(world.LoadSceneNow("Level"));
        world.Step(test::kFrame);
    }

    test::TempDir dir;
    test::TestWorld tw;
    engine::World& world;

private:
    static engine::WorldConfig Config(const test::TempDir& data) {
        engine::WorldConfig config;
        config.contentRoot = ZUVO_TEST_CONTENT;
        config.dataDir = data.Path();
        config.seed = 1;
        return config;
    }
};

struct Cast {
    int level;
    std::set<std::string> skinned;  // the objects that wear a skinned mesh
};

void PrintTo(const Cast& c, std::ostream* os) { *os << "Lv" << c.level; }

class BattleCast : public testing::TestWithParam<Cast> {};

TEST_P(BattleCast, EverySkinFindsItsJointsAndEverySoldierWearsHisFile) {
    ShippedBattle battle(GetParam().level);
    std::set<std::string> wearers;
    for (engine::SkinnedMeshRenderer* skin : battle.world.FindAll<engine::SkinnedMeshRenderer>(true)) {
        const std::string& name = skin->gameObject().Name();
        wearers.insert(name);
        EXPECT_NE(skin->meshFile, nullptr) << name;
        skin->JointPalette();
        for (const std::string& joint : skin->MissingJoints()) ADD_FAILURE() << name << " finds no object for " << joint;
    }
    EXPECT_EQ(wearers, GetParam().skinned);

    const std::vector<game::HexInfo*> soldiers = battle.world.FindAll<game::HexInfo>();
    EXPECT_FALSE(soldiers.empty());
    for (const game::HexInfo* soldier : soldiers) {
        for (const char* piece : {"Figure", "Gun"}) {
            engine::Transform* part = soldier->transform().Find(piece);
            ASSERT_NE(part, nullptr) << piece;
            const auto* look = part->gameObject().GetComponent<engine::MeshRenderer>();
            EXPECT_TRUE(look && look->meshFile) << piece << " draws no mesh from the soldier's file";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BattleCast,
                         testing::Values(Cast{10, {"King"}}, Cast{16, {"King", "Boss"}},
                                         Cast{18, {"King", "Boss", "Judge"}}),
                         [](const testing::TestParamInfo<Cast>& info) { return "Lv" + std::to_string(info.param.level); });

// Every battle in the order (those whose level places the king), so a new level whose figures
// stand on other joints than their files' is caught.
TEST(BattleCast, EveryShippedBattlesSkinsFindTheirJoints) {
    int battles = 0;
    for (const int asset : test::ShippedLevelOrder()) {
        std::ifstream in(std::string(ZUVO_TEST_CONTENT) + "/assets/Levels/Lv" + std::to_string(asset) + ".json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("Meshes/King.glb") == std::string::npos) continue;
        ++battles;
        ShippedBattle battle(asset);
        for (engine::SkinnedMeshRenderer* skin : battle.world.FindAll<engine::SkinnedMeshRenderer>(true)) {
            skin->JointPalette();
            for (const std::string& joint : skin->MissingJoints())
                ADD_FAILURE() << "Lv" << asset << ": " << skin->gameObject().Name() << " finds no object for " << joint;
        }
    }
    EXPECT_GT(battles, 0);
}

// A rival squad's men carry the soldiers' tag but no tile: whatever they draw must come from
// the guard's file, so a guard put back together from primitives fails here.
TEST(BattleCast, RivalGuardsDrawOnlyTheirFile) {
    ShippedBattle battle(16);
    int rivals = 0;
    for (engine::GameObject* man : battle.world.FindAllWithTag("Soldier")) {
        if (man->GetComponent<game::HexInfo>()) continue;
        ++rivals;
        const auto looks = man->GetComponentsInChildren<engine::MeshRenderer>(true);
        EXPECT_FALSE(looks.empty()) << man->Name() << " draws nothing";
        for (const engine::MeshRenderer* look : looks)
            EXPECT_TRUE(look->meshFile) << man->Name() << "/" << look->gameObject().Name() << " draws a primitive";
    }
    EXPECT_GT(rivals, 0);
}

TEST(BattleCast, ABeatenKingsSkinTakesHisDeathMaterial) {
    ShippedBattle battle(16);
    const auto kings = battle.world.FindAll<game::KingController>();
    const auto bosses = battle.world.FindAll<game::EnemyCollider>();
    ASSERT_TRUE(kings.size() == 1 && bosses.size() == 1);
    game::KingController* king = kings.front();
    game::EnemyCollider* boss = bosses.front();
    ASSERT_NE(king->DeathMat(), nullptr);
    boss->PunchPlayer();
    engine::MeshRenderer* look = king->Look();
    ASSERT_NE(look, nullptr);
    EXPECT_NE(dynamic_cast<engine::SkinnedMeshRenderer*>(look), nullptr) << "the grey went to another renderer";
    EXPECT_EQ(look->sharedMaterial(), king->DeathMat());
}

// The boss's parts are separate ragdoll bodies: punched away, they must stay on his torso (or
// the skin stretches over a gap between them). The legs hold tight; the head and arms flop.
TEST(BattleCast, APunchedBossFliesOffInOnePiece) {
    ShippedBattle battle(16);
    const auto kings = battle.world.FindAll<game::KingController>();
    const auto bosses = battle.world.FindAll<game::EnemyCollider>();
    ASSERT_TRUE(kings.size() == 1 && bosses.size() == 1);
    engine::Transform& boss = bosses.front()->transform();
    engine::Transform* torso = boss.Find("Torso");
    ASSERT_NE(torso, nullptr);
    // Where each part meets the torso, in the part's own box (the top or bottom of its box).
    const struct { const char* part; engine::Vec3 end; float slack; } meets[] = {
        {"Legs", {0, 0.5f, 0}, 0.1f}, {"Head", {0, -0.5f, 0}, 1}, {"ArmL", {0, 0.5f, 0}, 1}, {"ArmR", {0, 0.5f, 0}, 1}};
    std::vector<engine::Vec3> rest;
    for (const auto& m : meets) {
        engine::Transform* part = boss.Find(m.part);
        ASSERT_NE(part, nullptr) << m.part;
        rest.push_back(torso->InverseTransformPoint(part->TransformPoint(m.end)));
    }
    const engine::Vec3 start = torso->Position();
    kings.front()->enemy = &bosses.front()->gameObject();
    kings.front()->Punch();
    for (int frame = 0; frame < 90; ++frame) battle.world.Step(test::kFrame);
    EXPECT_GT(glm::length(torso->Position() - start), 2.0f) << "the punch did not throw him";
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const engine::Vec3 now = boss.Find(meets[i].part)->TransformPoint(meets[i].end);
        EXPECT_LT(glm::length(now - torso->TransformPoint(rest[i])), meets[i].slack)
            << meets[i].part << " came away from the torso";
    }
}

}  // namespace
