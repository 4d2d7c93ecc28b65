#pragma once
// A headless world for tests: builds objects from code or from a JSON snippet and steps frames
// with a fixed frame time.

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/loop/World.h"

namespace test {

inline constexpr float kFrame = 1.0f / 60.0f;

class TestWorld {
public:
    explicit TestWorld(engine::WorldConfig config = {}) : world(std::move(config)) {}

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
    void Seconds(float seconds, float dt = kFrame) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Frames(frames, dt);
    }

    // Builds the objects of a JSON snippet (one object or a list) into the active scene and
    // brings them to life. Returns the roots, or none with errors filled.
    std::vector<engine::GameObject*> Build(const std::string& json) {
        errors.clear();
        engine::ContentLoader loader(world.assets());
        auto roots = loader.Build(engine::Json::parse(json), "snippet.json", world.StagingScene(), errors);
        std::vector<engine::GameObject*> live;
        for (auto* r : roots) live.push_back(&world.Adopt(*r));
        return live;
    }

    engine::World world;
    std::vector<engine::ContentError> errors;
};

}  // namespace test
