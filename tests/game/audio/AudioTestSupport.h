#pragma once
// A headless world with an optional game context whose settings the sound components read.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/World.h"
#include "game/audio/AudioClipsZuvo.h"
#include "game/shell/GameDatas.h"
#include "game/shell/ZuvoPrefab.h"
#include "tests/support/TestWorld.h"

namespace game::audiotest {

inline AudioClipsZuvo Entry(int id, std::vector<std::shared_ptr<engine::AudioClip>> clips, float volume = 1,
                            float pitch = 1, bool loop = false) {
    AudioClipsZuvo e;
    e.name = "fx" + std::to_string(id);
    e.id = id;
    e.volume = volume;
    e.pitch = pitch;
    e.loop = loop;
    e.clip = std::move(clips);
    return e;
}

class AudioWorld {
public:
    explicit AudioWorld(engine::WorldConfig config = {}) : w(std::move(config)) {}

    // The persistent context with a fresh record (both volumes 1, every switch on).
    GameDatas& MakeContext() {
        auto& obj = w.world.CreateObject("ZuvoPrefab");
        context = &obj.AddComponent<ZuvoPrefab>();
        context->gameData = std::make_shared<GameDatas>();
        GameDatas& d = *context->gameData;
        d.soundOn = d.music = d.haptic = true;
        d.musicVolume = d.soundFXVolume = 1;
        return d;
    }

    // A component of type T on a new object, its fields set by init before it is created.
    template <class T, class Init>
    T& Make(const char* name, Init init) {
        auto& obj = w.world.CreateObject(name);
        obj.SetActive(false);
        T& c = obj.AddComponent<T>();
        init(c);
        obj.SetActive(true);
        return c;
    }

    void Frames(int n) { w.Frames(n); }

    test::TestWorld w;
    ZuvoPrefab* context = nullptr;
};

inline std::string ClipName(const engine::AudioSource& s) {
    return s.clip ? s.clip->name : "";
}

}  // namespace game::audiotest
