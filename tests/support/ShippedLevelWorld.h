#pragma once
// A headless world on the shipped content with a data folder of its own, started on one level of
// the order from the Level scene, as the game starts it.

#include <string>
#include <utility>

#include "engine/loop/World.h"
#include "game/level/LevelSelection.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/TestWorld.h"

namespace test {

class ShippedLevelWorld {
public:
    // config's content folder and data folder are set here; the rest (the seed, say) is the caller's.
    explicit ShippedLevelWorld(engine::WorldConfig config = {}) : tw(WithShippedContent(std::move(config), data)) {}

    // Opens the assets, selects the level at place and loads the Level scene: "" when all went,
    // else what did not.
    std::string Start(int place) {
        if (!world.assets().Open()) return "the shipped assets did not open";
        if (std::string error = game::SelectLevel(world, place); !error.empty()) return error;
        if (!world.LoadSceneNow("Level")) return "the Level scene did not load";
        return "";
    }

private:
    static engine::WorldConfig WithShippedContent(engine::WorldConfig config, const TempDir& dir) {
        config.contentRoot = ZUVO_TEST_CONTENT;
        config.dataDir = dir.Path();
        return config;
    }

    const TempDir data;  // made before the world that saves into it, removed after it

public:
    TestWorld tw;
    engine::World& world = tw.world;
};

}  // namespace test
