/*
 * Everything is set up in the constructor: it assembles the scene as one JSON document, passes it
 * to TestWorld::Build, expects no load errors and runs one frame. A test then fires the start
 * event with StartGame, moves time with Seconds or Frames, and acts on components found by type.
 * Hexes and Names turn columns and soldier lists into plain vectors that compare directly with
 * expected values. Column is public and static because the boss world builds its squad from the
 * same layout.
 */
#pragma once
// A headless squad on the shipped battle templates: a status object and registry, two columns
// whose soldiers carry the given hex numbers (named L0, L1 ... and R0, R1 ...), the hands, a
// line-up spot and the tap-to-shoot caption. With a game manager (test mode, no level asset)
// the level's end reaches the interface as in a real level.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/PlayerMovement.h"
#include "game/stackbattle/HexInfo.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"
#include "game/stackbattle/StackInfoPlayerParent.h"
#include "tests/support/TestWorld.h"

namespace test {

// The content folder comes from the ZUVO_TEST_CONTENT macro at build time. The boss world takes
// the same configuration, so names like Stack/Soldier resolve alike in both.
inline engine::WorldConfig BattleContentConfig() {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_CONTENT;
    return config;
}

// Both lists run from front to back, and an empty list gives a column that holds slots but no
// soldiers. Without withManager the scene has no GameManager.
struct BattleOptions {
    std::vector<int> left, right;
    bool withManager = false;
};

class BattleWorld {
public:
    using Json = nlohmann::json;

    explicit BattleWorld(const BattleOptions& options) : tw(BattleContentConfig()), world(tw.world) {
        // EXPECT is used since an ASSERT macro returns from the function, which a constructor does
        // not allow. A failure is recorded and construction goes on.
        EXPECT_TRUE(world.assets().Open());
        Json roots = Json::array();
        // nlohmann reads a brace list made up of string-led pairs as an object and other lists as
        // arrays. The extra braces round a single component therefore keep "components" an array.
        if (options.withManager)
            roots.push_back({{"name", "Level"}, {"components", {{{"type", "GameManager"}, {"test", true}}}}});
        Json materials = Json::array();
        // Stack/Hex1 lands in entry 0, so number n wears entry n - 1: a soldier with 2 shows entry
        // 1. The door tests rely on this offset.
        for (int n = 1; n <= kMaterials; ++n)
            materials.push_back({{"asset", "Stack/Hex" + std::to_string(n)}});
        // These paths name objects pushed further down, such as Squad/RightColumn. They can be
        // resolved because the whole scene goes to Build in one document.
        roots.push_back({{"name", "Battle"},
                         {"components",
                          {{{"type", "GameManagerHelper"}},
                           {{"type", "ObjectManager"},
                            {"playerParent", Ref("Squad")},
                            {"finishPosTransform", Ref("LineUpSpot")},
                            {"stackRightObject", Ref("Squad/RightColumn")},
                            {"tapToShootObject", Ref("Caption")},
                            {"hexMaterial", materials}}}}});
        Json hand = {{"components", {{{"type", "Animator"}, {"controller", {{"asset", "Stack/HandAnim"}}}}}}};
        // Json copies by value, so naming one hand leaves the other untouched.
        Json leftHand = hand, rightHand = hand;
        leftHand["name"] = "LeftHand";
        rightHand["name"] = "RightHand";
        roots.push_back({{"name", "Squad"},
                         {"components",
                          {{{"type", "Rigidbody"}, {"useGravity", false}},
                           {{"type", "PlayerMovement"}},
                           {{"type", "StackInfoPlayerParent"}}}},
                         {"children",
                          {Column("LeftColumn", "StackControlLeft", -2, "L", options.left),
                           Column("RightColumn", "StackControlRight", 2, "R", options.right),
                           leftHand,
                           rightHand,
                           {{"name", "King"}}}}});
        roots.push_back({{"name", "LineUpSpot"}, {"transform", {{"position", {0, 0.8, 50}}}}});
        roots.push_back({{"name", "Caption"},
                         {"active", false},
                         {"components", {{{"type", "Text"}, {"text", "HOLD TO SHOOT!"}}}}});
        tw.Build(roots.dump());
        // The conditional keeps front() from being called on an empty list, which is undefined.
        EXPECT_TRUE(tw.errors.empty()) << (tw.errors.empty() ? "" : tw.errors.front().message);
        tw.Frames(1);
    }

    // This is both the length of the material table and the limit that the door tests probe.
    // Raising it needs a Stack/Hex asset for each added number.
    static constexpr int kMaterials = 10;

    // These accessors search again on each call and dereference the result unchecked, so the
    // component must exist at that moment.
    game::GameManagerHelper& Helper() { return *game::GameManagerHelper::Instance(); }
    game::StackControlLeft& Left() { return *world.FindFirst<game::StackControlLeft>(); }
    game::StackControlRight& Right() { return *world.FindFirst<game::StackControlRight>(); }
    game::PlayerMovement& Mover() { return *world.FindFirst<game::PlayerMovement>(); }
    game::StackInfoPlayerParent& Squad() { return *world.FindFirst<game::StackInfoPlayerParent>(); }
    // Returned as a pointer, unlike its neighbours, because withManager decides whether the scene
    // has one.
    game::GameManager* Manager() { return world.FindFirst<game::GameManager>(); }

    void StartGame() { Helper().GameStart.Invoke(); }
    void Seconds(float s) { tw.Seconds(s); }
    void Frames(int n) { tw.Frames(n); }

    static std::vector<int> Hexes(const game::BaseStackControl& column) {
        std::vector<int> out;
        // An empty entry becomes -1 instead of being skipped, so positions still match the column:
        // 1, empty, 3 reads as {1, -1, 3}.
        for (const auto& s : column.MainStackList())
            out.push_back(s ? s->GetComponent<game::HexInfo>()->HexNumber() : -1);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& soldiers) {
        std::vector<std::string> out;
        for (const auto& s : soldiers) out.push_back(s ? s->Name() : "-");
        return out;
    }
    // An index past the end throws through at(). The entry itself must hold a soldier.
    static game::HexInfo& Hex(const game::BaseStackControl& column, size_t index) {
        return *column.MainStackList().at(index)->GetComponent<game::HexInfo>();
    }

    // Must stay declared before world: members are initialised in declaration order, and world is
    // bound to tw.world.
    TestWorld tw;
    engine::World& world;

    // A stack column with its soldiers (hex numbers from the front) and its eight slots.
    static Json Column(const std::string& name, const std::string& type, float x, const std::string& prefix,
                       const std::vector<int>& hexes) {
        Json soldiers = Json::array();
        for (size_t k = 0; k < hexes.size(); ++k) {
            // Soldier k stands at z = 1.45k within the column, so the third is at 2.9. "set"
            // overrides the hex number on the instanced template.
            Json soldier = {
                {"name", prefix + std::to_string(k)},
                {"instance", "Stack/Soldier"},
                {"transform",
                 {{"position", {0, 0, 1.45 * static_cast<double>(k)}}, {"scale", {0.8, 0.8, 0.8}}}},
                {"set", {{"HexInfo", {{"hexNumber", hexes[k]}}}}}};
            soldiers.push_back(soldier);
        }
        // Slots use the same 1.45 spacing, so soldier k starts on slot k. The count stays eight
        // whatever the number of soldiers, with the last slot at z = 10.15.
        Json slots = Json::array();
        for (int k = 0; k < 8; ++k)
            slots.push_back(
                {{"name", "Slot" + std::to_string(k)}, {"transform", {{"position", {0, 0, 1.45 * k}}}}});
        // The slots share one parent, added after the soldiers, so the soldiers come first among
        // the column's children.
        soldiers.push_back({{"name", "Slots"}, {"children", slots}});
        return {{"name", name},
                {"transform", {{"position", {x, 0.8, 0}}}},
                {"components", {{{"type", type}, {"newSoldierPrefab", {{"template", "Stack/Soldier"}}}}}},
                {"children", soldiers}};
    }

private:
    static Json Ref(const std::string& path) { return {{"ref", path}}; }

};

}  // namespace test
