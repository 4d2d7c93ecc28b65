#pragma once
// Owns every voice that is playing and moves them on. The world calls Advance once a frame with
// the unscaled frame time, so slow motion or a time scale of 0 neither slows nor freezes sound,
// and the outcome is the same with a device, a recorder or no output installed.
//
// A voice plays a clip at a gain and pitch; a non-looping one ends once it has played
// length / pitch seconds. What the listener hears is the voice's gain times the global volume.
// A voice is held still while it is paused itself, while everything is paused (the game's pause
// menu) or while the mixer is suspended (the app is in the background).

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioSource;

class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void Advance(float unscaledDt);

    // Null clip: no voice (returns 0). position is seconds into the clip.
    VoiceId StartVoice(std::shared_ptr<AudioClip> clip, const VoiceParams& params, float position = 0);
    void StopVoice(VoiceId voice);
    void SetVoiceParams(VoiceId voice, const VoiceParams& params);
    void SetVoicePaused(VoiceId voice, bool paused);
    // Started and not over yet; a paused voice is still active.
    bool IsVoiceActive(VoiceId voice) const;
    bool IsVoicePaused(VoiceId voice) const;
    // Seconds into the clip (0 for a voice that is over).
    float VoicePosition(VoiceId voice) const;
    size_t ActiveVoiceCount() const { return voices_.size(); }
    void StopAll();

    // Master volume, clamped to 0..1.
    void SetGlobalVolume(float volume);
    float GlobalVolume() const { return globalVolume_; }
    // Holds every voice still until cleared; voices started meanwhile wait too.
    void SetAllPaused(bool paused);
    bool AllPaused() const { return allPaused_; }
    // The same, kept apart from the game's pause so resuming the app does not undo a pause menu.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }

    // Installs (or with null removes) the output. A new output is told about every voice that
    // is already playing; the one it replaces is told they stopped.
    void SetOutput(std::shared_ptr<AudioOutput> output);
    AudioOutput* Output() const { return output_.get(); }

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        VoiceParams params;
        double position;
        bool paused;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    bool Held(const Voice& v) const { return v.paused || allPaused_ || suspended_; }
    void SetHeldForAll(bool wasHeld);
    void TellStarted(const Voice& v);
    static VoiceParams Clean(const VoiceParams& params);

    // Sources with voices push their field changes before voices move.
    void Attach(AudioSource& source);
    void Detach(AudioSource& source);

    std::vector<Voice> voices_;  // ordered by id: ids only grow
    std::vector<AudioSource*> sources_;
    std::shared_ptr<AudioOutput> output_;
    VoiceId nextId_ = 1;
    float globalVolume_ = 1;
    bool allPaused_ = false;
    bool suspended_ = false;
};

}  // namespace engine
