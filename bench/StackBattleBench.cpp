// The stack battle: a full squad firing over a field of doors and pickups, one frame at a time,
// and the longest stack level played to its end by the bot.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/LevelPlace.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "game/bot/Bot.h"
#include "game/level/GameManagerHelper.h"
#include "game/stackbattle/PoolManager.h"

namespace {

using Json = nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

// Two columns of 25 soldiers whose four-bullet guns keep about 200 bullets in the air, running
// through plus doors and pickups in both lanes.
Json SquadField() {
    // A link to another object in the scene, given by its path of names.
    auto ref = [](const std::string& path) { return Json{{"ref", path}}; };
    Json materials = Json::array();
    for (int n = 1; n <= 10; ++n) materials.push_back({{"asset", "Stack/Hex" + std::to_string(n)}});
    // Builds one side of the squad: 25 soldiers 1.45 apart, from z = 0 to 34.8, and an equal row
    // of empty slots at the same places. The spacing is written twice and must stay equal in both.
    auto column = [](const std::string& name, const std::string& type, float x) {
        Json children = Json::array();
        Json slots = Json::array();
        for (int k = 0; k < 25; ++k) {
            // Each soldier's pool is set to four bullets, so 2 columns of 25 soldiers come to 200
            // bullets.
            children.push_back({{"name", "S" + std::to_string(k)},
                                {"instance", "Stack/Soldier"},
                                {"transform", {{"position", {0, 0, 1.45 * k}}, {"scale", {0.8, 0.8, 0.8}}}},
                                {"set", {{"PoolManager", {{"bulletCountInPool", 4}}}}}});
            slots.push_back(
                {{"name", "Slot" + std::to_string(k)}, {"transform", {{"position", {0, 0, 1.45 * k}}}}});
        }
        // The slots are added after the soldiers, so the soldiers are the column's first 25
        // children.
        children.push_back({{"name", "Slots"}, {"children", slots}});
        return Json{{"name", name},
                    {"transform", {{"position", {x, 0.8, 0}}}},
                    {"components", {{{"type", type}, {"newSoldierPrefab", {{"template", "Stack/Soldier"}}}}}},
                    {"children", children}};
    };
    Json items = Json::array();
    for (int i = 0; i < 80; ++i) {
        // The lane changes with every item and the kind with every second one: items 0 and 1 are
        // doors on the left and right, 2 and 3 pickups on the left and right. The field runs from
        // z = 12 to 12 + 4 * 79 = 328.
        const float x = i % 2 ? 2.0f : -2.0f;
        const float z = 12.0f + 4.0f * static_cast<float>(i);
        if (i % 4 < 2)
            items.push_back({{"name", "Door" + std::to_string(i)},
                             {"instance", "Stack/Door"},
                             {"transform", {{"position", {x, 0, z}}}}});
        else
            items.push_back({{"name", "Pickup" + std::to_string(i)},
                             {"instance", "Stack/Pickup"},
                             {"transform", {{"position", {x, 0, z}}}}});
    }
    // The first object refers to the squad and its right column by path, so those names must match
    // the ones given further down.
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

// Returns a battle already under way, 241 frames or about four game seconds old, or null if the
// assets do not open or the field does not build.
std::unique_ptr<engine::World> StartSquad() {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_BENCH_CONTENT;
    auto world = std::make_unique<engine::World>(config);
    if (!world->assets().Open()) return nullptr;
    std::vector<engine::ContentError> errors;
    engine::ContentLoader loader(world->assets());
    // Writing the field out as text and parsing it again turns this file's Json into the engine's
    // own.
    auto roots =
        loader.Build(engine::Json::parse(SquadField().dump()), "bench.json", world->StagingScene(), errors);
    // A single content error rejects the whole field, so no timing comes from a battle with parts
    // left out.
    if (!errors.empty()) return nullptr;
    for (auto* r : roots) world->Adopt(*r);
    // This first frame lets the components start up before the battle begins. Instance() is used
    // without a check right after it, so the field must contain a GameManagerHelper.
    world->Step(kFrame);
    game::GameManagerHelper::Instance()->GameStart.Invoke();
    // Long enough for the guns to fill the air.
    for (int i = 0; i < 240; ++i) world->Step(kFrame);
    return world;
}

// Walks the bullet list of every pool in the world and counts the active bullets; empty entries
// and bullets resting in their pool add nothing.
int BulletsInFlight(engine::World& world) {
    int flying = 0;
    for (const game::PoolManager* pool : world.FindAll<game::PoolManager>())
        for (const auto& bullet : pool->bulletList) flying += bullet && bullet->ActiveSelf() ? 1 : 0;
    return flying;
}

// Each frame is also timed by hand, because the library reports a mean, which a few slow frames
// can pull up, while the counter gives the median.
void BM_StackSquadFrame(benchmark::State& state) {
    auto world = StartSquad();
    if (!world) {
        state.SkipWithError("the squad field does not build");
        return;
    }
    std::vector<double> times;
    long inFlight = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world->Step(kFrame);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // Once per game second the bullets are counted with the timing paused, so the search
        // through the pools does not show in the reported time.
        if (++frames % 60 == 0) {
            state.PauseTiming();
            inFlight += BulletsInFlight(*world);
            // After 30 game seconds the battle is replaced by a new one, so later frames still
            // meet a field with doors and pickups. The check runs only on every 60th frame, so the
            // limit has to be a multiple of 60.
            if (frames == 1800) {
                // The registries are per process: the old battle must be gone before the next.
                world.reset();
                world = StartSquad();
                frames = 0;
            }
            state.ResumeTiming();
        }
    }
    // The median needs only the middle value in its place, so a full sort is not necessary. The
    // frame times lose their order here.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    state.counters["medianFrameUs"] = times[times.size() / 2];
    // One count was taken for every 60 frames, so 3600 frames give 60 samples. The floor of 1
    // keeps the divisor sensible for runs shorter than that.
    const double samples = std::max<double>(1, static_cast<double>(times.size()) / 60.0);
    state.counters["bulletsInFlight"] = static_cast<double>(inFlight) / samples;
}
// The fixed count covers two battles of 1800 frames each.
BENCHMARK(BM_StackSquadFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Lv12, the longest battle, from the "Level" scene to its end screen with the bot winning it.
void BM_LongestStackLevelToEnd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    // Static, so the number goes on rising if the library calls this function again; with the
    // process id it gives every iteration a directory of its own.
    static int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zuvo-stack-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        // The directory must exist before the record is written, since a file stream does not
        // create one. The stream is a temporary, so the file is complete and closed before the
        // world is made.
        std::filesystem::create_directories(dir);
        // The saved record names the level by its place in the order.
        std::ofstream(dir / "prefs.json")
            << R"({"float": {}, "int": {}, "string": {"GameDatas": "{\"levelInd\": )" << bench::PlaceOf(12)
            << R"(}"}})";
        engine::WorldConfig config;
        config.contentRoot = ZUVO_BENCH_CONTENT;
        config.dataDir = dir.string();
        auto world = std::make_unique<engine::World>(config);
        if (!world->assets().Open() || !world->LoadSceneNow("Level")) {
            state.SkipWithError("the Level scene does not load");
            return;
        }
        // The bot takes the place of the player's input once the level is loaded, so loading is
        // left out of the timing.
        world->input().SetSource(std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr));
        state.ResumeTiming();
        // The loop below gives up after 600 game seconds, 36,000 frames, so a battle that never
        // ends cannot hang the benchmark.
        const auto start = std::chrono::steady_clock::now();
        while (!world->runRecord().levelEnded && world->time().GameTime() < 600) world->Step(kFrame);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world->time().GameTime();
        // Read before the world that holds the record is destroyed. The level's name is checked
        // too, so a win on another level, chosen through a wrong place in the order, does not
        // count.
        const bool won =
            world->runRecord().outcome == "completed" && world->runRecord().levelAsset == "Levels/Lv12";
        state.PauseTiming();
        // The world goes before its data directory is deleted, so it never runs without its files.
        world.reset();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (!won) {
            state.SkipWithError("the bot did not win Lv12");
            return;
        }
    }
    // Shows how much faster than real play the level runs: 120 game seconds played in 2 wall
    // seconds give 60.
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerRun"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LongestStackLevelToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
