#pragma once
// Plays the mixer's voices on a sound device through OpenAL Soft: one device source per voice,
// gain and pitch and looping as the mixer says, the master volume as the listener's gain.
// Sounds are flat (no position): the game's audio is interface and effects.
//
// A clip's device buffer is made the first time it plays and kept with the clip (its
// outputData) until the clip goes. Clips without a file (made in code) play silently, as do
// voices beyond what the device offers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class OpenAlOutput final : public AudioOutput {
public:
    // Null with error when no sound device opens.
    static std::shared_ptr<OpenAlOutput> Open(std::string* error);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void VoiceStarted(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                      float position) override;
    void VoiceChanged(VoiceId voice, const VoiceParams& params) override;
    void VoicePaused(VoiceId voice, bool paused) override;
    void VoiceStopped(VoiceId voice) override;
    void GlobalGainChanged(float gain) override;

    const std::string& DeviceName() const { return deviceName_; }
    // Voices that have a device source (sounding or held).
    int SoundingVoices() const { return static_cast<int>(voices_.size()); }
    // Problems met while playing (a clip that cannot be read), each reported once.
    const std::vector<std::string>& Problems() const { return problems_; }

    struct DeviceToken;

private:
    OpenAlOutput() = default;

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<AudioClip> clip;  // keeps the buffer alive while the source uses it
        VoiceParams params;
        bool paused = false;
    };

    unsigned BufferFor(AudioClip& clip);
    unsigned TakeSource();
    void Apply(Voice& v);
    void Problem(const std::string& text);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::shared_ptr<DeviceToken> token_;
    std::string deviceName_;
    std::map<VoiceId, Voice> voices_;
    std::vector<unsigned> spareSources_;
    std::vector<std::string> problems_;
};

}  // namespace engine
