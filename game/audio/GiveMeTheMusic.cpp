#include "game/audio/GiveMeTheMusic.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/VoicePool.h"

namespace game {

ZUVO_COMPONENT(GiveMeTheMusic, engine::Component) {
    t.Field("stageMusics", &GiveMeTheMusic::stageMusics);
    t.Field("musicEnd", &GiveMeTheMusic::musicEnd);
    t.Field("currentVolume", &GiveMeTheMusic::currentVolume);
    t.Field("stageMusicIndGlobal", &GiveMeTheMusic::stageMusicIndGlobal);
    t.Method("PlayMusic", &GiveMeTheMusic::PlayMusic);
    t.Method("EndMusic", &GiveMeTheMusic::EndMusic);
}

void GiveMeTheMusic::Created() {
    FindZuvoPrefab(*this, _zuvoPrefab);
    audioSource = MakeVoice(*this).GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->loop = true;
}

void GiveMeTheMusic::PlayMusic(int stageMusicInd) {
    // An index past the list would leave the per-frame volume without a track: keep the old one.
    if (stageMusicInd < 0 || stageMusicInd >= static_cast<int>(stageMusics.size())) return;
    stageMusicIndGlobal = stageMusicInd;
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const musicClass& track = stageMusics[static_cast<size_t>(stageMusicInd)].music;
    if (source->IsPlaying() && source->clip == track.clip && !musicEnd) return;

    const AudioSettings settings = ReadAudioSettings(*this, _zuvoPrefab);
    source->clip = track.clip;
    currentVolume = track.volume * settings.musicVolume;
    // Music off stays silent from the first frame rather than after the next Frame.
    source->volume = settings.music ? currentVolume : 0.0f;
    source->Stop();
    musicEnd = false;
    source->Play();
}

void GiveMeTheMusic::EndMusic() {
    musicEnd = true;
}

void GiveMeTheMusic::Frame() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const AudioSettings settings = ReadAudioSettings(*this, _zuvoPrefab);
    if (!settings.music) {
        source->volume = 0;
        return;
    }
    source->pitch = settings.slowMotion ? 0.5f : 1.0f;
    if (stageMusicIndGlobal >= 0 && stageMusicIndGlobal < static_cast<int>(stageMusics.size()))
        currentVolume =
            stageMusics[static_cast<size_t>(stageMusicIndGlobal)].music.volume * settings.musicVolume;
    if (!musicEnd) {
        source->volume = currentVolume;
    } else {
        const float t = std::clamp(time().DeltaTime() * kFadeRate, 0.0f, 1.0f);
        source->volume += (0.0f - source->volume) * t;
    }
}

}  // namespace game
