#pragma once
// Numbered sound effects through a pool of voices made as children of this object. A repeated
// effect restarts on its own voice; when every voice is busy the first one is cut off.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/audio/AudioClipsZuvo.h"
#include "game/audio/AudioTag.h"

namespace game {

class ZuvoPrefab;

class MakeNoiseZuvo : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> _sources;
    std::vector<engine::Ref<AudioTag>> _audiotagss;  // same order as _sources
    int _sourceCount = 10;
    std::vector<AudioClipsZuvo> AudioList;
    float sfxVolume = 1;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;

    // Plays every AudioList entry with this id; 0 plays nothing.
    void PlaySFX(int id);
    void StopAllSounds();

    void Created() override;
    void Frame() override;
};

}  // namespace game
