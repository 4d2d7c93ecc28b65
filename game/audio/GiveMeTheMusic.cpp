/*
 * Plays one looping track on a voice made for it in Created and sets that voice's volume and pitch
 * from the current settings every frame. PlayMusic picks the entry and starts the source; from
 * then on Frame sets the volume, so a changed setting is heard on the next frame. musicEnd links
 * them: EndMusic only raises it, Frame fades while it is set, and PlayMusic clears it when it
 * starts a track.
 */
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

const musicClass* GiveMeTheMusic::Track_(int index) const {
    if (index < 0 || index >= static_cast<int>(stageMusics.size())) return nullptr;
    return &stageMusics[static_cast<size_t>(index)].music;
}

void GiveMeTheMusic::PlayMusic(int stageMusicInd) {
    // An index past the list would leave the per-frame volume without a track: keep the old one.
    const musicClass* track = Track_(stageMusicInd);
    if (!track) return;
    stageMusicIndGlobal = stageMusicInd;
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // A clip that is already playing carries on without a restart, but the index above has moved,
    // so Frame takes the new entry's volume. After EndMusic the raised flag lets the same clip
    // through to start again.
    if (source->IsPlaying() && source->clip == track->clip && !musicEnd) return;

    const AudioSettings settings = ReadAudioSettings(*this, _zuvoPrefab);
    source->clip = track->clip;
    currentVolume = track->volume * settings.musicVolume;
    // Music off stays silent from the first frame rather than after the next Frame.
    source->volume = settings.music ? currentVolume : 0.0f;
    source->Stop();
    musicEnd = false;
    source->Play();
    // Only the first start is recorded; later tracks leave the name alone.
    if (!started_) firstTrack_ = stageMusics[static_cast<size_t>(stageMusicInd)].name;
    started_ = true;
}

void GiveMeTheMusic::WriteRunStats(nlohmann::json& run) const {
    run["musicTrack"] = started_ ? nlohmann::json(firstTrack_) : nlohmann::json(nullptr);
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
    if (const musicClass* track = Track_(stageMusicIndGlobal))
        currentVolume = track->volume * settings.musicVolume;
    if (!musicEnd) {
        source->volume = currentVolume;
    } else {
        const float t = std::clamp(time().DeltaTime() * kFadeRate, 0.0f, 1.0f);
        // Each frame removes a share of what is left, so the fade slows as it goes: at 0.02 s a
        // frame t is 0.007, and volume 1 becomes 0.993. The clamp keeps a very long frame from
        // pushing the volume below zero.
        source->volume += (0.0f - source->volume) * t;
    }
}

}  // namespace game
