/*
 * Plays slide effects from voices of its own, so they do not compete with those of MakeNoiseZuvo.
 * Each call wraps the component's lists in a temporary VoicePool, and Created must fill them
 * before anything can play.
 */
#include "game/audio/SlideNoise.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/VoicePool.h"

namespace game {

ZUVO_COMPONENT(SlideNoise, engine::Component) {
    t.Field("_sourceCount", &SlideNoise::_sourceCount);
    t.Field("AudioList", &SlideNoise::AudioList);
    t.Field("sfxVolume", &SlideNoise::sfxVolume);
    t.Method("PlaySFX", &SlideNoise::PlaySFX);
    t.Method("StopAllSounds", &SlideNoise::StopAllSounds);
}

void SlideNoise::Created() {
    FindZuvoPrefab(*this, _zuvoPrefab);
    VoicePool{_sources, _audiotagss}.Make(*this, _sourceCount);
}

// Settings are read at each call, so a new volume applies to the next effect.
void SlideNoise::PlaySFX(int id) {
    VoicePool{_sources, _audiotagss}.Play(AudioList, id, sfxVolume, ReadAudioSettings(*this, _zuvoPrefab),
                                          world().random());
}

void SlideNoise::Frame() {
    VoicePool{_sources, _audiotagss}.Frame(ReadAudioSettings(*this, _zuvoPrefab).soundOn);
}

void SlideNoise::StopAllSounds() {
    VoicePool{_sources, _audiotagss}.StopAll();
}

}  // namespace game
