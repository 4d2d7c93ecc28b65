#pragma once
// The zombie benchmarks' stage: a runner standing still on a floor, zombies running at it from
// where the caller places them, and some just killed and thrown, built from the shipped templates,
// shared by the zombie and the crowd-scaling benchmarks.

#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieDamageController.h"

namespace bench {

// Where the i-th of `chasing` zombies starts, as (angle about the runner, distance from it).
struct RingPlace {
    float angle, distance;
};
using ChaserPlace = std::function<RingPlace(int i, int chasing)>;

// `chasing` zombies start where chaserAt puts them; `flying` more stand 8 m away and are killed
// and thrown after two frames. The floor is floorSize metres square. None when content is missing.
inline std::unique_ptr<engine::World> ZombieCrowd(std::string_view dataName, int chasing, int flying,
                                                  float floorSize, const ChaserPlace& chaserAt) {
    constexpr float kFrame = 1.0f / 60.0f;
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    config.dataDir = FreshDataDir(dataName);
    config.nothingDrawn = true;  // as a headless run plays
    auto world = std::make_unique<engine::World>(config);
    if (!world->assets().Open()) return nullptr;
    engine::GameObject& level = world->CreateObject("Level");
    level.SetActive(false);
    auto& manager = level.AddComponent<game::GameManager>();
    manager.SetEnabled(false);
    level.SetActive(true);
    engine::GameObject* runner = world->assets().InstantiateTemplate("ZuvoPlayer");
    if (!runner) return nullptr;
    manager._zuvoPlayerController = runner->GetComponentInChildren<game::ZuvoPlayerController>();
    manager._playerInput = true;
    engine::GameObject& floor = world->CreateObject("Floor");
    floor.AddComponent<engine::BoxCollider>().size = {floorSize, 1, floorSize};
    floor.transform().SetPosition({0, -0.5f, 0});

    std::vector<game::ZombieController*> zombies;
    for (int i = 0; i < chasing + flying; ++i) {
        engine::GameObject* root = world->assets().InstantiateTemplate("Zombie");
        if (!root) return nullptr;
        const RingPlace at = i < chasing ? chaserAt(i, chasing) : RingPlace{static_cast<float>(i) * 0.61f, 8};
        root->transform().SetPosition({std::sin(at.angle) * at.distance, 0, std::cos(at.angle) * at.distance});
        auto* zombie = root->GetComponent<game::ZombieController>();
        zombie->_targetSeeRange = 100;
        root->SetActive(true);
        zombies.push_back(zombie);
    }
    world->Step(kFrame);
    world->Step(kFrame);
    for (int i = chasing; i < chasing + flying; ++i) {
        game::ZombieController* zombie = zombies[static_cast<size_t>(i)];
        zombie->GetHitNew(1000, game::TargetBodyPart::Body);
        zombie->_damageController->DamageNew(1, false, game::TargetBodyPart::LUpArm);
    }
    return world;
}

}  // namespace bench
