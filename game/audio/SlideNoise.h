#pragma once
// Slide sounds: the same numbered pool as MakeNoiseZuvo, with three voices.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/audio/AudioClipsZuvo.h"
#include "game/audio/AudioTag.h"

namespace game {

class ZuvoPrefab;

class SlideNoise : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> _sources;
    std::vector<engine::Ref<AudioTag>> _audiotagss;  // same order as _sources
    int _sourceCount = 3;
    std::vector<AudioClipsZuvo> AudioList;
    float sfxVolume = 1;
    engine::Ref<ZuvoPrefab> _zuvoPrefab;

    void PlaySFX(int id);
    void StopAllSounds();

    void Created() override;
    void Frame() override;
};

}  // namespace game
