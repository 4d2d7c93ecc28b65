/*
 * Speaks voice lines through one source made in Created. Speech starts a line only when the source
 * is idle and sound is on, and Frame cuts a line short if sound is switched off meanwhile.
 */
#include "game/audio/PlayerVoice.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/VoicePool.h"
#include "game/player/ZuvoPlayerController.h"

namespace game {

ZUVO_COMPONENT(PlayerVoice, engine::Component) {
    t.Field("AudioList", &PlayerVoice::AudioList);
    t.Field("sfxVolume", &PlayerVoice::sfxVolume);
    t.Field("_player", &PlayerVoice::_player);
    t.Method("Speech", &PlayerVoice::Speech);
    t.Method("StopTalking", &PlayerVoice::StopTalking);
}

void PlayerVoice::Created() {
    FindZuvoPrefab(*this, _zuvoPrefab);
    _source = MakeVoice(*this).GetComponent<engine::AudioSource>();
}

void PlayerVoice::Speech(int id) {
    engine::AudioSource* source = _source.Get();
    if (!source || source->IsPlaying()) return;
    const AudioSettings settings = ReadAudioSettings(*this, _zuvoPrefab);
    if (!settings.soundOn) return;
    // Only the first entry with this id is considered; if PickClip finds no clip for it, nothing
    // plays.
    for (AudioClipsZuvo& entry : AudioList) {
        if (entry.id != id) continue;
        const int pick = PickClip(entry, world().random());
        if (pick < 0) return;
        // The three volumes multiply: an entry at 0.8 with sfxVolume 0.5 and a player setting of
        // 0.5 plays at 0.2.
        source->volume = entry.volume * sfxVolume * settings.soundFXVolume;
        source->loop = entry.loop;
        source->PlayOneShot(entry.clip[static_cast<size_t>(pick)]);
        return;
    }
}

void PlayerVoice::Frame() {
    engine::AudioSource* source = _source.Get();
    if (source && source->IsPlaying() && !ReadAudioSettings(*this, _zuvoPrefab).soundOn) source->Stop();
}

void PlayerVoice::StopTalking() {
    if (_source) _source->Stop();
}

}  // namespace game
