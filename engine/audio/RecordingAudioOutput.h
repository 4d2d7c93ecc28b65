#pragma once
// An output that plays nothing and remembers everything: the calls in order, and the state a
// device would be in after them. For tests and for headless runs that want to check the sound.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class RecordingAudioOutput final : public AudioOutput {
public:
    enum class Call { Started, Changed, Paused, Stopped, GlobalGain };
    struct Entry {
        Call call;
        VoiceId voice = 0;
        std::string clip;  // Started only
        VoiceParams params;
        float position = 0;   // Started only
        bool paused = false;  // Paused only
        float gain = 0;       // GlobalGain only
    };
    struct VoiceState {
        std::string clip;
        VoiceParams params;
        bool paused = false;
    };

    void VoiceStarted(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                      float position) override;
    void VoiceChanged(VoiceId voice, const VoiceParams& params) override;
    void VoicePaused(VoiceId voice, bool paused) override;
    void VoiceStopped(VoiceId voice) override;
    void GlobalGainChanged(float gain) override;

    const std::vector<Entry>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Voices the device would be playing now (paused ones included).
    const std::map<VoiceId, VoiceState>& Voices() const { return voices_; }
    const VoiceState* Find(VoiceId voice) const;
    int CountOf(Call call) const;
    float GlobalGain() const { return globalGain_; }
    // What the listener would hear from a voice: its gain times the global gain, 0 if paused.
    float HeardGain(VoiceId voice) const;
    // Set when a call names a voice the device does not have (a mixer bug).
    bool SawUnknownVoice() const { return sawUnknownVoice_; }

private:
    VoiceState* Known(VoiceId voice);

    std::vector<Entry> log_;
    std::map<VoiceId, VoiceState> voices_;
    float globalGain_ = 1;
    bool sawUnknownVoice_ = false;
};

}  // namespace engine
