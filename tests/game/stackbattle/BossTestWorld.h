/*
 * The constructor turns a few options into one JSON scene, builds it, expects no load errors and
 * runs a frame before the test takes over. Columns come from BattleWorld::Column, while the king,
 * hands and boss bodies are patched copies of small JSON templates. Tests call StartGame, then
 * drive the fight by calling component methods directly or by letting time pass. Obstacles join
 * the running world through Add, which gives them a frame of their own.
 */
#pragma once
// A headless boss battle: the squad with its two columns (soldiers named L0.. and R0..), hands
// that swallow blocks, the king (power label, ragdoll, finish spot) and the boss with its
// finish line, the battle camera and a test-mode game manager, so a level's end reaches the
// interface as in a real level. Obstacles are built on top with Add.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraMovement.h"
#include "game/level/GameManager.h"
#include "game/level/GameManagerHelper.h"
#include "game/player/FinishLineCollider.h"
#include "game/stackbattle/EnemyCollider.h"
#include "game/stackbattle/KingController.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"
#include "tests/game/stackbattle/BattleTestWorld.h"
#include "tests/support/TestWorld.h"

namespace test {

// Tests set these with designated initialisers, which must follow the declaration order. kingPower
// is the value before the columns lend their points: the default 10 reads 12 once the scene has
// started.
struct BossOptions {
    std::vector<int> left{1}, right{1};
    int kingPower = 10;
    float enemyPower = 75;
};

class BossWorld {
public:
    using Json = nlohmann::json;

    explicit BossWorld(const BossOptions& o = {}) : tw(BattleContentConfig()), world(tw.world) {
        EXPECT_TRUE(world.assets().Open());
        // Template for the loose body parts of king and boss. They begin kinematic, so they hold
        // still until a collapse or a punch releases them, and the tests detect that moment by
        // this flag.
        Json body = {{"components", {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "BoxCollider"}}}}};
        Json roots = Json::array();
        // Always present here, because the tests read the level's end cause from it.
        roots.push_back({{"name", "Level"}, {"components", {{{"type", "GameManager"}, {"test", true}}}}});
        roots.push_back({{"name", "Battle"},
                         {"components",
                          {{{"type", "GameManagerHelper"}},
                           {{"type", "ObjectManager"},
                            {"playerParent", Ref("Squad")},
                            {"kingObject", Ref("Squad/King")},
                            {"enemyObject", Ref("BossArea/Boss")},
                            {"cameraMovement", Ref("Camera")},
                            {"angryParticle", Ref("Angry")},
                            {"punchParticle", Ref("PunchFx")},
                            {"collectibleObject", {{"template", "Stack/Pickup"}}}}}}});
        // The lines after this text patch it by position: components[1] must stay the
        // KingController and children[1] the ragdoll. Reordering the text would send the power or
        // the body parts to the wrong place.
        Json king = Json::parse(R"({"name": "King",
            "components": [{"type": "BoxCollider", "isTrigger": true},
                           {"type": "KingController", "textMesh": {"ref": "Squad/King/Power"}}],
            "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]},
                         {"name": "Ragdoll"},
                         {"name": "Power", "components": [{"type": "Text3D"}]}]})");
        king["components"][1]["kingPower"] = o.kingPower;
        // Two objects in braces form an array, so the ragdoll gets two children, each with its own
        // copy of the body.
        king["children"][1]["children"] = {Named(body, "Head"), Named(body, "Arm")};
        // The lambda is called on the spot and yields the left hand. Its "Hand" tag and trigger
        // box sit at x = -0.9, in front of the squad's origin.
        Json hand = [](const char* name, bool left, float x) {
            return Json{{"name", name},
                        {"tag", "Hand"},
                        {"transform", {{"position", {x, 1.2, 1}}}},
                        {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "HandCollider"}, {"isLeft", left}}}}};
        }("LeftHand", true, -0.9f);
        // The right hand is a copy in which the name, the position and the side flag must all
        // change. components[1] is the HandCollider, so the order inside the lambda matters.
        Json rightHand = hand;
        rightHand["name"] = "RightHand";
        rightHand["transform"]["position"] = {0.9, 1.2, 1};
        rightHand["components"][1]["isLeft"] = false;
        // KingFinishSpot is a child of the squad, just as the king is, so the finish test can
        // compare his local z with 3 wherever the squad stands.
        roots.push_back({{"name", "Squad"},
                         {"components",
                          {{{"type", "Rigidbody"}, {"useGravity", false}},
                           {{"type", "PlayerMovement"}},
                           {{"type", "StackInfoPlayerParent"}}}},
                         {"children",
                          {BattleWorld::Column("LeftColumn", "StackControlLeft", -2, "L", o.left),
                           BattleWorld::Column("RightColumn", "StackControlRight", 2, "R", o.right), hand, rightHand, king,
                           {{"name", "KingFinishSpot"}, {"transform", {{"position", {0, 0, 3}}}}}}}});
        // Child positions are relative to the area: the boss stands at world z = 100 and the
        // finish line eight units further, at 108.
        roots.push_back({{"name", "BossArea"},
                         {"transform", {{"position", {0, 0, 100}}}},
                         {"children",
                          {{{"name", "Boss"},
                            {"tag", "Enemy"},
                            {"components",
                             {{{"type", "CapsuleCollider"}, {"isTrigger", true}},
                              {{"type", "EnemyCollider"}, {"enemyPower", o.enemyPower}}}},
                            {"children", {Named(body, "Legs"), Named(body, "Torso")}}},
                           {{"name", "FinishLine"},
                            {"transform", {{"position", {0, 0, 8}}}},
                            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "FinishLineCollider"}}}}}}}});
        // The camera starts out following the squad. Later tests check that its target moves to
        // the king or to the loser of the fight.
        roots.push_back({{"name", "Camera"}, {"components", {{{"type", "CameraMovement"}, {"target", Ref("Squad")}}}}});
        // Both effects start switched off, so a test can tell that play has turned one on.
        roots.push_back({{"name", "Angry"}, {"active", false}});
        roots.push_back({{"name", "PunchFx"}, {"active", false}});
        tw.Build(roots.dump());
        EXPECT_TRUE(tw.errors.empty()) << (tw.errors.empty() ? "" : tw.errors.front().message);
        tw.Frames(1);
    }

    // Builds one more object (an obstacle) and lets it start.
    engine::GameObject& Add(const Json& object) {
        // Passes a single object where the constructor passes a list, and adds it to the world
        // already built. The frame runs before the reference is handed out, and at(0) throws if
        // nothing was built.
        auto roots = tw.Build(object.dump());
        EXPECT_TRUE(tw.errors.empty()) << (tw.errors.empty() ? "" : tw.errors.front().message);
        tw.Frames(1);
        return *roots.at(0);
    }

    // A pooled-bullet stand-in that obstacles can switch off.
    engine::Collider& Bullet() {
        // Returns the collider, since that is what the components' TriggerEnter takes. The
        // "Bullet" tag and ObstacleDestroy come with the object.
        engine::GameObject& b = Add({{"name", "Bullet"},
                                     {"tag", "Bullet"},
                                     {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}}, {{"type", "ObstacleDestroy"}}}}});
        return *b.GetComponent<engine::Collider>();
    }
    static engine::Collider& ColliderOf(engine::GameObject& o) { return *o.GetComponent<engine::Collider>(); }

    // As in BattleWorld, the lookups run anew on each call and are dereferenced unchecked. Manager
    // can be a reference here because the constructor always creates one.
    game::GameManagerHelper& Helper() { return *game::GameManagerHelper::Instance(); }
    game::KingController& King() { return *world.FindFirst<game::KingController>(); }
    game::EnemyCollider& Enemy() { return *world.FindFirst<game::EnemyCollider>(); }
    game::CameraMovement& Camera() { return *world.FindFirst<game::CameraMovement>(); }
    game::GameManager& Manager() { return *world.FindFirst<game::GameManager>(); }
    game::StackControlLeft& Left() { return *world.FindFirst<game::StackControlLeft>(); }
    game::StackControlRight& Right() { return *world.FindFirst<game::StackControlRight>(); }
    // Takes a path from the root with slashes between parent and child, such as
    // "Squad/King/Ragdoll". The object must exist.
    engine::GameObject& Find(const std::string& path) { return *world.Find(path); }

    void StartGame() { Helper().GameStart.Invoke(); }
    void Seconds(float s) { tw.Seconds(s); }

    // Must precede world, which is bound to its member during initialisation.
    TestWorld tw;
    engine::World& world;

private:
    static Json Ref(const std::string& path) { return {{"ref", path}}; }
    // Takes the object by value, so the shared template keeps no name and can be used again.
    static Json Named(Json o, const char* name) {
        o["name"] = name;
        return o;
    }
};

}  // namespace test
