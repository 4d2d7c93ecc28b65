/*
 * Mirrors the mixer's calls in two forms: a log that only grows until cleared, and a map of the
 * voices a device would hold now. Each call updates the map first and is then logged, even when it
 * names an unknown voice. Such a call sets a flag that stays set, so a test can check it once at
 * the end.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

// For calls that require the voice to exist: a miss raises the flag. Find is the query for tests
// and leaves the flag alone.
RecordingAudioOutput::VoiceState* RecordingAudioOutput::Known(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        sawUnknownVoice_ = true;
        return nullptr;
    }
    return &it->second;
}

void RecordingAudioOutput::VoiceStarted(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                                        const VoiceParams& params, float position) {
    const std::string name = clip ? clip->name : std::string();
    if (voices_.count(voice)) sawUnknownVoice_ = true;  // started twice
    // A second start replaces the old state, including its pause.
    voices_[voice] = {name, params, false};
    log_.push_back({Call::Started, voice, name, params, position, false, 0});
}

void RecordingAudioOutput::VoiceChanged(VoiceId voice, const VoiceParams& params) {
    if (VoiceState* v = Known(voice)) v->params = params;
    log_.push_back({Call::Changed, voice, {}, params, 0, false, 0});
}

void RecordingAudioOutput::VoicePaused(VoiceId voice, bool paused) {
    if (VoiceState* v = Known(voice)) v->paused = paused;
    log_.push_back({Call::Paused, voice, {}, {}, 0, paused, 0});
}

void RecordingAudioOutput::VoiceStopped(VoiceId voice) {
    if (Known(voice)) voices_.erase(voice);
    log_.push_back({Call::Stopped, voice, {}, {}, 0, false, 0});
}

void RecordingAudioOutput::GlobalGainChanged(float gain) {
    globalGain_ = gain;
    log_.push_back({Call::GlobalGain, 0, {}, {}, 0, false, gain});
}

const RecordingAudioOutput::VoiceState* RecordingAudioOutput::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

int RecordingAudioOutput::CountOf(Call call) const {
    return static_cast<int>(
        std::count_if(log_.begin(), log_.end(), [call](const Entry& e) { return e.call == call; }));
}

float RecordingAudioOutput::HeardGain(VoiceId voice) const {
    const VoiceState* v = Find(voice);
    // A gain of 0.5 under a global gain of 0.5 gives 0.25; an unknown voice gives 0.
    return v && !v->paused ? v->params.gain * globalGain_ : 0.0f;
}

}  // namespace engine
