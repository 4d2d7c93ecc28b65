#pragma once
// A headless world on the level fixture content (tests/fixtures/level): the game context is made
// from its "ZuvoPrefab" template first, so a test can set the saved record and the configuration
// before the "Level" scene (or a scene snippet) starts its GameManager.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/World.h"
#include "engine/services/Services.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestWorld.h"

namespace game::leveltest {

inline engine::WorldConfig FixtureConfig(unsigned long long seed = 1) {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_FIXTURES "/level";
    config.seed = seed;
    return config;
}

class LevelWorld {
public:
    explicit LevelWorld(unsigned long long seed = 1) : w(FixtureConfig(seed)) {
        EXPECT_TRUE(w.world.assets().Open());
        context = ZuvoPrefab::FindOrCreate(w.world);
        EXPECT_NE(context, nullptr);
        // Fresh copies, so a test's changes stay its own.
        context->gameData = std::make_shared<GameDatas>(*context->gameData);
        context->gameConfig = std::make_shared<GameConfig>(*context->gameConfig);
    }

    GameDatas& data() { return *context->gameData; }
    GameConfig& config() { return *context->gameConfig; }

    // Loads the fixture's "Level" scene; its GameManager starts with the next frame.
    void LoadLevelScene() { ASSERT_TRUE(w.world.LoadSceneNow("Level")); }
    // Builds a scene snippet into the active scene instead.
    void BuildScene(const std::string& json) {
        w.Build(json);
        ASSERT_TRUE(w.errors.empty()) << w.errors.front().message;
    }

    // Runs the first frame, in which the GameManager starts.
    GameManager& Start() {
        w.Frames(1);
        manager = w.world.FindFirst<GameManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    LevelManagerSimple& level() { return *manager->_levelManager; }
    UIManager* ui() { return w.world.FindFirst<UIManager>(true); }
    const engine::Json& publisherEvents() { return w.world.services().publisher().Events(); }

    // Gives the scene's sound player an effect with this id, so playing it can be seen.
    void AddSound(int id) {
        auto* noise = w.world.FindFirst<MakeNoiseZuvo>(true);
        ASSERT_NE(noise, nullptr);
        AudioClipsZuvo entry;
        entry.id = id;
        entry.clip = {engine::AudioClip::Make("fx" + std::to_string(id), 5)};
        noise->AudioList.push_back(entry);
    }
    // True while a voice of the sound player plays the effect added with AddSound(id).
    bool SoundPlaying(int id) {
        auto* noise = w.world.FindFirst<MakeNoiseZuvo>(true);
        if (!noise) return false;
        for (auto& source : noise->_sources)
            if (source && source->IsPlaying() && source->clip &&
                source->clip->name == "fx" + std::to_string(id))
                return true;
        return false;
    }

    test::TestWorld w;
    ZuvoPrefab* context = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace game::leveltest
