#pragma once
// What the numbered effect players (MakeNoiseZuvo, SlideNoise) share: making voices from the
// "AudioSource" template, choosing a voice and a clip, and the per-frame upkeep.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/audio/AudioClipsZuvo.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/AudioTag.h"

namespace game {

inline constexpr const char* kVoiceTemplate = "AudioSource";
// The most voices one player makes.
inline constexpr int kMaxVoices = 64;

// A new voice object under owner at local zero, from the template; without content, a bare
// object with an audio source that does not play by itself and an AudioTag.
engine::GameObject& MakeVoice(engine::Component& owner);

// Index of the clip to play next (never the one played last when there is a choice), stored in
// entry.lastPlayed; -1 when the entry has no clips.
int PickClip(AudioClipsZuvo& entry, engine::Random& random);

struct VoicePool {
    std::vector<engine::Ref<engine::AudioSource>>& sources;
    std::vector<engine::Ref<AudioTag>>& tags;

    void Make(engine::Component& owner, int count);
    void Play(std::vector<AudioClipsZuvo>& list, int id, float sfxVolume, const AudioSettings& settings,
              engine::Random& random);
    // Sound off: silence; otherwise idle voices forget their id.
    void Frame(bool soundOn);
    void StopAll();

private:
    // Index of the voice an effect id goes to; taken holds voices already used in this call.
    size_t Choose(int id, const std::vector<size_t>& taken);
    bool Busy(size_t i) const;
};

}  // namespace game
