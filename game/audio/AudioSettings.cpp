/*
 * Gathers sound settings from the game context into a plain value, caching the context in a
 * reference the caller owns.
 */
#include "game/audio/AudioSettings.h"

#include "engine/loop/World.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZuvoPrefab* FindZuvoPrefab(const engine::Component& self, engine::Ref<ZuvoPrefab>& known) {
    if (!known) known = ZuvoPrefab::Find(self.world());
    return known.Get();
}

// Without a context the struct's defaults stand. A context without game data still supplies
// slowMotion, while the sound switches and volumes keep their defaults.
AudioSettings ReadAudioSettings(const engine::Component& self, engine::Ref<ZuvoPrefab>& known) {
    AudioSettings s;
    const ZuvoPrefab* context = FindZuvoPrefab(self, known);
    if (!context) return s;
    s.slowMotion = context->slowMotionEffect;
    if (const GameDatas* data = context->gameData.get()) {
        s.soundOn = data->soundOn;
        s.music = data->music;
        s.musicVolume = data->musicVolume;
        s.soundFXVolume = data->soundFXVolume;
    }
    return s;
}

}  // namespace game
