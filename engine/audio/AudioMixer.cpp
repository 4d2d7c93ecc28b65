/*
 * Keeps the list of voices as the one true state and reports each change to the output, if there
 * is one. Advance runs in three steps: attached sources push their fields in, voices that aren't
 * held move on, and voices that reached their end are stopped. The public setters change the
 * mixer's own state first and call the output only when something it would notice has changed.
 * Sources and mixer point at each other, so whichever goes first has to clear the link.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
// Frame times summed in float land a hair short of round figures; this keeps a one-second clip
// from living one frame too long.
constexpr double kEndSlack = 1e-6;
}  // namespace

// Sources may outlive the mixer, so their pointers are cleared before anything else; a source with
// a null mixer_ counts as having no voices.
AudioMixer::~AudioMixer() {
    for (AudioSource* s : sources_) s->mixer_ = nullptr;
    sources_.clear();
    StopAll();
}

// Gain and pitch come out finite and not negative: -0.5 becomes 0, and so do NaN and infinity.
// Without this a NaN would spoil position for good and never compare equal in SetVoiceParams.
VoiceParams AudioMixer::Clean(const VoiceParams& params) {
    VoiceParams p = params;
    p.gain = std::isfinite(p.gain) ? std::max(0.0f, p.gain) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::max(0.0f, p.pitch) : 0.0f;
    return p;
}

// Binary search, valid because StartVoice appends growing ids and erasing keeps the order. The
// pointer only holds until voices_ next grows or shrinks.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const Voice& v, VoiceId id) { return v.id < id; });
    return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

// VoiceStarted implies playing, so a voice that begins while everything is held needs the pause
// call right behind it.
void AudioMixer::TellStarted(const Voice& v) {
    output_->VoiceStarted(v.id, v.clip, v.params, static_cast<float>(v.position));
    if (Held(v)) output_->VoicePaused(v.id, true);
}

VoiceId AudioMixer::StartVoice(std::shared_ptr<AudioClip> clip, const VoiceParams& params, float position) {
    if (!clip) return 0;
    const double start = std::isfinite(position) ? std::max(0.0f, position) : 0.0;
    voices_.push_back({nextId_++, std::move(clip), Clean(params), start, false});
    if (output_) TellStarted(voices_.back());
    return voices_.back().id;
}

void AudioMixer::StopVoice(VoiceId voice) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const Voice& v, VoiceId id) { return v.id < id; });
    if (it == voices_.end() || it->id != voice) return;
    voices_.erase(it);
    if (output_) output_->VoiceStopped(voice);
}

void AudioMixer::StopAll() {
    // The list is emptied before the output hears of it, while the local copy keeps the clips
    // alive through the calls.
    auto voices = std::move(voices_);
    voices_.clear();
    if (output_)
        for (const Voice& v : voices) output_->VoiceStopped(v.id);
}

void AudioMixer::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
    Voice* v = Find(voice);
    if (!v) return;
    const VoiceParams clean = Clean(params);
    // SyncVoices pushes parameters every frame; this check keeps unchanged ones from reaching the
    // output.
    if (v->params == clean) return;
    v->params = clean;
    if (output_) output_->VoiceChanged(voice, clean);
}

void AudioMixer::SetVoicePaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    const bool wasHeld = Held(*v);
    v->paused = paused;
    // Only a change in the combined hold is passed on. Pausing one voice while everything is
    // paused sends nothing, as it was silent already.
    if (output_ && Held(*v) != wasHeld) output_->VoicePaused(voice, !wasHeld);
}

bool AudioMixer::IsVoiceActive(VoiceId voice) const {
    return Find(voice) != nullptr;
}

bool AudioMixer::IsVoicePaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

float AudioMixer::VoicePosition(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioMixer::SetGlobalVolume(float volume) {
    const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (clamped == globalVolume_) return;
    globalVolume_ = clamped;
    if (output_) output_->GlobalGainChanged(clamped);
}

// Callers work out the old combined state before writing their flag. If the app is suspended
// during a pause menu, the hold goes from true to true and no call is made.
void AudioMixer::SetHeldForAll(bool wasHeldGlobally) {
    const bool heldGlobally = allPaused_ || suspended_;
    if (!output_ || heldGlobally == wasHeldGlobally) return;
    // Voices paused on their own were already silent and stay so.
    for (const Voice& v : voices_)
        if (!v.paused) output_->VoicePaused(v.id, heldGlobally);
}

void AudioMixer::SetAllPaused(bool paused) {
    const bool was = allPaused_ || suspended_;
    allPaused_ = paused;
    SetHeldForAll(was);
}

void AudioMixer::SetSuspended(bool suspended) {
    const bool was = allPaused_ || suspended_;
    suspended_ = suspended;
    SetHeldForAll(was);
}

void AudioMixer::SetOutput(std::shared_ptr<AudioOutput> output) {
    if (output == output_) return;
    if (output_)
        for (const Voice& v : voices_) output_->VoiceStopped(v.id);
    output_ = std::move(output);
    if (!output_) return;
    // The gain goes first so that no voice starts at the wrong loudness. Each voice then starts at
    // its current position, not from the beginning.
    output_->GlobalGainChanged(globalVolume_);
    for (const Voice& v : voices_) TellStarted(v);
}

void AudioMixer::Attach(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::Detach(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioMixer::Advance(float unscaledDt) {
    // Field changes made this frame (volume, pitch, mute, loop) reach the voices first.
    for (size_t i = 0; i < sources_.size();) {
        AudioSource* s = sources_[i];
        if (s->SyncVoices()) {
            ++i;
        } else {
            // SyncVoices returned false, so the source has no voices left. Its pointer is cleared
            // along with the list entry, and its next Play attaches it again.
            s->mixer_ = nullptr;
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    const double dt = std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0;
    std::vector<VoiceId> ended;
    for (Voice& v : voices_) {
        const double length = v.clip->length;
        if (length <= 0) {
            // Nothing to play, looped or not.
            ended.push_back(v.id);
            continue;
        }
        // Comes after the length check, so an empty clip ends even while held.
        if (Held(v)) continue;
        v.position += dt * v.params.pitch;
        if (v.params.loop) {
            // Keeps the overshoot so loops stay in time: with length 2, a position of 2.25 becomes
            // 0.25.
            if (v.position >= length) v.position = std::fmod(v.position, length);
        } else if (v.position >= length - kEndSlack) {
            ended.push_back(v.id);
        }
    }
    // StopVoice erases from voices_, which would break the loop above, hence the separate list of
    // ids.
    for (VoiceId id : ended) StopVoice(id);
}

}  // namespace engine
