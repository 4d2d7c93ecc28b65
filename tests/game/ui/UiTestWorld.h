/*
 * Builds, in one constructor, a game interface that tests can drive by object path and read back
 * through plain pointers. The saved record and configuration come first, then the context object
 * that carries them, the sound player, a level and last the interface, because later steps use
 * what earlier ones made. Tests act through the click and level helpers, then look at the shared
 * record, the sound sources, the haptic requests or the published events. The world owns the
 * objects behind the component pointers.
 */
#pragma once
// A headless world holding the game context with the real interface template under it, a
// level's GameManager and LevelManagerSimple (kept inactive, so no level start-up runs) and a
// sound player whose effects 7, 43 and 50 can be told apart.

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/World.h"
#include "engine/services/Services.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioClipsZuvo.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/VibrationController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/Black.h"
#include "game/shell/DynamicConfig.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameDatas.h"
#include "game/shell/ZuvoPrefab.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestWorld.h"

namespace game::uitest {

inline engine::WorldConfig ContentConfig() {
    engine::WorldConfig config;
    config.contentRoot = ZUVO_TEST_CONTENT;
    return config;
}

class UiWorld {
public:
    // Paths given to the helpers are relative to this prefix, which works because the interface is
    // created as a child of the ZuvoPrefab object.
    static constexpr const char* kUiPath = "ZuvoPrefab/GameUI/";

    // The saved record and configuration are filled before the interface first resets itself;
    // adjust them with prepare.
    template <class Prepare>
    explicit UiWorld(Prepare prepare) : w(ContentConfig()) {
        data = std::make_shared<GameDatas>();
        data->levelInd = 1;
        data->soundOn = data->music = data->haptic = true;
        data->musicVolume = 0.5f;
        config = std::make_shared<GameConfig>();
        config->levelOrder.assign(20, 1);
        config->minRandomLevelStart = 1;
        config->dynamicConfig = std::make_shared<DynamicConfig>();
        // Taken before prepare runs, so prepare may change the numbers in dynamicConfig but must
        // not swap the object, or economy would no longer point into the configuration in use.
        economy = config->dynamicConfig.get();
        economy->LevelCompletedCC = 50;
        economy->LevelCompletedGC = 5;
        economy->LevelFailedCC = 25;
        economy->LevelFailedGC = 2;
        prepare(*data, *config);

        engine::World& world = w.world;
        auto& contextObj = world.CreateObject("ZuvoPrefab");
        // Kept inactive until black, the record and the configuration are assigned, so that
        // activation finds them set.
        contextObj.SetActive(false);
        context = &contextObj.AddComponent<ZuvoPrefab>();
        contextObj.AddComponent<VibrationController>();
        black = &world.CreateObject("Black", &contextObj).AddComponent<Black>();
        context->black = black;
        context->gameData = data;
        context->gameConfig = config;
        context->currentLevelInd = data->levelInd;
        contextObj.SetActive(true);

        auto& noiseObj = world.CreateObject("Noise");
        noiseObj.SetActive(false);
        noise = &noiseObj.AddComponent<MakeNoiseZuvo>();
        // Each clip is named after its id, so effect 43 plays a clip called fx43, and Playing
        // recognises it by that name.
        for (int id : {7, 43, 50}) {
            AudioClipsZuvo entry;
            entry.id = id;
            entry.clip.push_back(engine::AudioClip::Make("fx" + std::to_string(id), 10));
            noise->AudioList.push_back(entry);
        }
        noiseObj.SetActive(true);
        music = &world.CreateObject("Music").AddComponent<GiveMeTheMusic>();

        // The interface does not exist yet, so this call skips LevelStarted; the level is handed
        // over directly once the template is in place.
        NewLevel();

        engine::GameObject* uiObj = world.assets().InstantiateTemplate("UI/GameUI", &contextObj);
        ui = uiObj ? uiObj->GetComponent<UIManager>() : nullptr;
        if (ui) ui->_gameManager = level;
        // Drops whatever was published during set-up, so Events starts empty for the test.
        world.services().publisher().Clear();
    }
    UiWorld() : UiWorld([](GameDatas&, GameConfig&) {}) {}

    // A fresh GameManager and level record, as a reload of the level scene makes; the interface
    // hears of it as it does at a level start.
    void NewLevel() {
        // Later calls add another Level object and repoint level and levelManager at it, so a
        // pointer saved before the call still refers to the earlier level.
        auto& levelObj = w.world.CreateObject("Level");
        levelObj.SetActive(false);
        level = &levelObj.AddComponent<GameManager>();
        levelManager = &levelObj.AddComponent<LevelManagerSimple>();
        levelManager->dontIncreaseLevelId = false;
        level->_zuvoPrefab = context;
        level->_levelManager = levelManager;
        level->_makeNoise = noise;
        level->_giveMeTheMusic = music;
        if (ui) ui->LevelStarted(*level);
    }

    engine::GameObject* Find(const std::string& path) { return w.world.Find(kUiPath + path); }
    bool Click(const std::string& path) { return w.world.events().ClickByPath(kUiPath + path); }
    bool Active(const engine::Ref<engine::GameObject>& obj) const { return obj && obj->ActiveInHierarchy(); }
    template <class C>
    bool PanelOpen(const engine::Ref<C>& component) const {
        return component && component->gameObject().ActiveInHierarchy();
    }

    // Whether the sound player is playing effect id now.
    bool Playing(int id) const {
        // A source counts only while it is playing and has a clip; empty entries are skipped.
        for (const auto& s : noise->_sources)
            if (s && s->IsPlaying() && s->clip && s->clip->name == "fx" + std::to_string(id)) return true;
        return false;
    }
    const engine::Json& Events() { return w.world.services().publisher().Events(); }
    engine::Haptics& Haptics() { return w.world.services().haptics(); }
    bool HapticRequested(engine::HapticPreset preset) {
        // Looks through the whole request list, so a match may come from earlier than the last
        // action.
        for (const auto& r : Haptics().Requests())
            if (r.kind == engine::HapticRequest::Kind::Preset && r.preset == preset) return true;
        return false;
    }

    test::TestWorld w;
    std::shared_ptr<GameDatas> data;
    std::shared_ptr<GameConfig> config;
    DynamicConfig* economy = nullptr;
    ZuvoPrefab* context = nullptr;
    Black* black = nullptr;
    MakeNoiseZuvo* noise = nullptr;
    GiveMeTheMusic* music = nullptr;
    GameManager* level = nullptr;
    LevelManagerSimple* levelManager = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace game::uitest
