#pragma once
// The player's sound settings as the sound components read them, fresh on every use. With no
// game context in the world (a component on its own) everything is on at full volume.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ZuvoPrefab;

struct AudioSettings {
    bool soundOn = true;
    bool music = true;
    float musicVolume = 1;
    float soundFXVolume = 1;
    bool slowMotion = false;
};

// The known context, or the live one looked up again while none is known: sound players can be
// made before the level creates the context.
ZuvoPrefab* FindZuvoPrefab(const engine::Component& self, engine::Ref<ZuvoPrefab>& known);

AudioSettings ReadAudioSettings(const engine::Component& self, engine::Ref<ZuvoPrefab>& known);

}  // namespace game
