/*
 * Plays numbered effects by handing its own voice and tag lists to a VoicePool built for each
 * call. The lists live in the component, so voices persist between calls. Created must run first
 * to make them.
 */
#include "game/audio/MakeNoiseZuvo.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/VoicePool.h"

namespace game {

ZUVO_COMPONENT(MakeNoiseZuvo, engine::Component) {
    t.Field("_sourceCount", &MakeNoiseZuvo::_sourceCount);
    t.Field("AudioList", &MakeNoiseZuvo::AudioList);
    t.Field("sfxVolume", &MakeNoiseZuvo::sfxVolume);
    t.Method("PlaySFX", &MakeNoiseZuvo::PlaySFX);
    t.Method("StopAllSounds", &MakeNoiseZuvo::StopAllSounds);
}

// _sourceCount is read only here; changing it later does not resize the pool.
void MakeNoiseZuvo::Created() {
    FindZuvoPrefab(*this, _zuvoPrefab);
    VoicePool{_sources, _audiotagss}.Make(*this, _sourceCount);
}

void MakeNoiseZuvo::PlaySFX(int id) {
    VoicePool{_sources, _audiotagss}.Play(AudioList, id, sfxVolume, ReadAudioSettings(*this, _zuvoPrefab),
                                          world().random());
}

// Passes on the current sound switch every frame, so a change reaches voices already playing.
void MakeNoiseZuvo::Frame() {
    VoicePool{_sources, _audiotagss}.Frame(ReadAudioSettings(*this, _zuvoPrefab).soundOn);
}

void MakeNoiseZuvo::StopAllSounds() {
    VoicePool{_sources, _audiotagss}.StopAll();
}

}  // namespace game
