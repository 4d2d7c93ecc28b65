#pragma once
// Where the mixer's decisions go: a sound device, a recorder in tests, or nothing at all. The
// mixer keeps every voice's state itself, so the game behaves the same with or without an output;
// the output only has to mirror what it is told. Calls come from the frame's thread, and an
// output must not call back into the mixer from them.

#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

// 0 is never a voice.
using VoiceId = std::uint32_t;

struct VoiceParams {
    float gain = 1;   // 0..1 as a rule (a loud one-shot may go above), before the global gain
    float pitch = 1;  // playback speed; 0 holds the voice still
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A voice begins position seconds into clip. It plays unless VoicePaused follows.
    virtual void VoiceStarted(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                              const VoiceParams& params, float position) = 0;
    virtual void VoiceChanged(VoiceId voice, const VoiceParams& params) = 0;
    virtual void VoicePaused(VoiceId voice, bool paused) = 0;
    // The voice is over: it reached its end, was stopped, or its source went away.
    virtual void VoiceStopped(VoiceId voice) = 0;
    // Multiplies every voice's gain (the player's master volume).
    virtual void GlobalGainChanged(float gain) = 0;
};

}  // namespace engine
