/*
 * Describes a battle scene as JSON, builds it and plays it up to the point where its frames are
 * worth timing. SquadField returns three root objects, and the paths in its refs must match the
 * names given to the squad and its columns. StartSquad loads that JSON, hands the roots to a new
 * world, steps it once, fires the start event and plays on. BulletsInFlight then samples such a
 * world between frames.
 */
#pragma once
// The stack battle's benchmark field: a squad with two columns of soldiers and the doors and
// pickups it runs over, built from the shipped templates, shared by the battle and the
// scaling benchmarks.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/loop/World.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/PoolManager.h"

namespace bench {

using Json = nlohmann::json;

// A squad with two columns of `perColumn` soldiers, each gun pooling `bullets` bullets, running
// over plus doors and pickups in both lanes.
inline Json SquadField(int perColumn, int bullets) {
    auto ref = [](const std::string& path) { return Json{{"ref", path}}; };
    Json materials = Json::array();
    for (int n = 1; n <= 10; ++n) materials.push_back({{"asset", "Stack/Hex" + std::to_string(n)}});
    // Soldier k and slot k get the same local position, 1.45 apart along z: k = 2 sits at 2.9, and
    // the last of 25 at 34.8.
    auto column = [&](const std::string& name, const std::string& type, float x) {
        Json children = Json::array();
        Json slots = Json::array();
        for (int k = 0; k < perColumn; ++k) {
            children.push_back({{"name", "S" + std::to_string(k)},
                                {"instance", "Stack/Soldier"},
                                {"transform", {{"position", {0, 0, 1.45 * k}}, {"scale", {0.8, 0.8, 0.8}}}},
                                {"set", {{"PoolManager", {{"bulletCountInPool", bullets}}}}}});
            slots.push_back(
                {{"name", "Slot" + std::to_string(k)}, {"transform", {{"position", {0, 0, 1.45 * k}}}}});
        }
        children.push_back({{"name", "Slots"}, {"children", slots}});
        return Json{{"name", name},
                    {"transform", {{"position", {x, 0.8, 0}}}},
                    {"components", {{{"type", type}, {"newSoldierPrefab", {{"template", "Stack/Soldier"}}}}}},
                    {"children", children}};
    };
    Json items = Json::array();
    // The lane changes with every item and the kind with every second one: 0 and 1 are doors at z
    // 12 and 16, 2 and 3 pickups at 20 and 24, and the last, 79, lies at 328. Within a lane the
    // items are 8 apart.
    for (int i = 0; i < 80; ++i) {
        const float x = i % 2 ? 2.0f : -2.0f;
        const float z = 12.0f + 4.0f * static_cast<float>(i);
        items.push_back({{"name", (i % 4 < 2 ? "Door" : "Pickup") + std::to_string(i)},
                         {"instance", i % 4 < 2 ? "Stack/Door" : "Stack/Pickup"},
                         {"transform", {{"position", {x, 0, z}}}}});
    }
    return Json::array({{{"name", "Battle"},
                         {"components",
                          {{{"type", "GameManagerHelper"}},
                           {{"type", "ObjectManager"},
                            {"playerParent", ref("Squad")},
                            {"stackRightObject", ref("Squad/RightColumn")},
                            {"hexMaterial", materials}}}}},
                        {{"name", "Squad"},
                         {"components",
                          {{{"type", "Rigidbody"},
                            {"useGravity", false},
                            {"constraints", {"FreezePositionY", "FreezeRotation"}}},
                           {{"type", "BoxCollider"}, {"size", {1.2, 1.5, 1.2}}},
                           {{"type", "PlayerMovement"}},
                           {{"type", "StackInfoPlayerParent"}}}},
                         {"children",
                          {column("LeftColumn", "StackControlLeft", -2),
                           column("RightColumn", "StackControlRight", 2),
                           {{"name", "LeftHand"}},
                           {{"name", "RightHand"}},
                           {{"name", "King"}}}}},
                        {{"name", "Items"}, {"children", items}}});
}

// Null when the content does not open or the loader reports even one error, so a half-built field
// is not handed out.
inline std::unique_ptr<engine::World> StartSquad(int perColumn, int bullets) {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    auto world = std::make_unique<engine::World>(config);
    if (!world->assets().Open()) return nullptr;
    std::vector<engine::ContentError> errors;
    engine::ContentLoader loader(world->assets());
    // Dumping and parsing again carries the scene over as text, so this header's Json and the
    // engine's need not be the same type.
    auto roots = loader.Build(engine::Json::parse(SquadField(perColumn, bullets).dump()), "bench.json",
                              world->StagingScene(), errors);
    if (!errors.empty()) return nullptr;
    for (auto* r : roots) world->Adopt(*r);
    world->Step(1.0f / 60.0f);
    // The event belongs to the GameManagerHelper on the Battle root, so that component must stay
    // in the scene. The 240 frames that follow are 4 seconds at this step.
    game::GameManagerHelper::Instance()->GameStart.Invoke();
    // Long enough for the guns to fill the air.
    for (int i = 0; i < 240; ++i) world->Step(1.0f / 60.0f);
    return world;
}

// The pools' lists may hold empty or inactive entries, so their sizes would not do: only bullets
// that exist and are active count.
inline int BulletsInFlight(engine::World& world) {
    int flying = 0;
    for (const game::PoolManager* pool : world.FindAll<game::PoolManager>())
        for (const auto& bullet : pool->bulletList) flying += bullet && bullet->ActiveSelf() ? 1 : 0;
    return flying;
}

}  // namespace bench
