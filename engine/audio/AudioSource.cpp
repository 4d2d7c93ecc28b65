/*
 * Turns a component's fields into voices in the world's mixer and holds only their ids. The first
 * Play or PlayOneShot attaches the source; from then on the mixer calls SyncVoices on each
 * Advance, which forgets finished voices and pushes the current fields to the rest. Once none is
 * left the mixer lets the source go, and disabling or destroying it does the same at once. mixer_
 * is therefore null whenever the source is not attached, and methods check it before use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
// Named before AudioSource registers, so its clip field reads as an AudioClip asset.
[[maybe_unused]] const bool kClipTypeNamed = [] {
    auto info = std::make_unique<TypeInfo>();
    info->name = "AudioClip";
    info->cppType = typeid(AudioClip);
    TypeRegistry::Get().Add(std::move(info));
    return true;
}();
}  // namespace

ZUVO_COMPONENT(AudioSource, Component) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    EndVoices();
}

AudioMixer* AudioSource::Mixer() {
    if (!mixer_) {
        mixer_ = &world().audio();
        mixer_->Attach(*this);
    }
    return mixer_;
}

VoiceParams AudioSource::MainParams() const {
    // Muting only sets the gain to 0; the voice keeps moving, so unmuting picks it up further
    // along.
    return {mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f), pitch, loop};
}

VoiceParams AudioSource::OneShotParams(float volumeScale) const {
    // Only volume is clamped, not the product: volume 0.5 with a scale of 3 gives a gain of 1.5.
    return {mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale, pitch, false};
}

void AudioSource::Play() {
    if (!live_ || !clip) return;
    AudioMixer* mixer = Mixer();
    if (main_) mixer->StopVoice(main_);
    // Clears the source's pause, which would otherwise cover the new voice too. Paused one-shots
    // resume as a side effect.
    UnPause();
    main_ = mixer->StartVoice(clip, MainParams());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!live_ || !oneShot) return;
    AudioMixer* mixer = Mixer();
    UnPause();
    const float scale = std::max(0.0f, volumeScale);
    // The scale is stored beside the id because SyncVoices recomputes the gain from the current
    // volume each frame.
    oneShots_.push_back({mixer->StartVoice(std::move(oneShot), OneShotParams(scale)), scale});
}

void AudioSource::Stop() {
    paused_ = false;
    // The source stays attached here; the next SyncVoices finds no voices and the mixer drops it.
    if (!mixer_) return;
    if (main_) mixer_->StopVoice(main_);
    for (const OneShot& s : oneShots_) mixer_->StopVoice(s.id);
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Without voices there is nothing to hold, and no pause is left waiting for a later Play.
    if (!HasVoices()) return;
    paused_ = true;
    if (main_) mixer_->SetVoicePaused(main_, true);
    for (const OneShot& s : oneShots_) mixer_->SetVoicePaused(s.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!mixer_) return;
    if (main_) mixer_->SetVoicePaused(main_, false);
    for (const OneShot& s : oneShots_) mixer_->SetVoicePaused(s.id, false);
}

bool AudioSource::HasVoices() const {
    if (!mixer_) return false;
    if (main_ && mixer_->IsVoiceActive(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& s) { return mixer_->IsVoiceActive(s.id); });
}

bool AudioSource::IsPlaying() const {
    return !paused_ && HasVoices();
}

float AudioSource::Time() const {
    return mixer_ && main_ ? mixer_->VoicePosition(main_) : 0.0f;
}

bool AudioSource::SyncVoices() {
    // A voice that ended in the last Advance leaves its id behind until here, which is why
    // HasVoices asks the mixer as well.
    if (main_ && !mixer_->IsVoiceActive(main_)) main_ = 0;
    std::erase_if(oneShots_, [this](const OneShot& s) { return !mixer_->IsVoiceActive(s.id); });
    if (main_) mixer_->SetVoiceParams(main_, MainParams());
    for (const OneShot& s : oneShots_) mixer_->SetVoiceParams(s.id, OneShotParams(s.volumeScale));
    if (main_ || !oneShots_.empty()) return true;
    paused_ = false;
    // Must not call Detach: Advance is walking the source list and removes the entry itself.
    return false;
}

void AudioSource::EndVoices() {
    Stop();
    if (mixer_) mixer_->Detach(*this);
    mixer_ = nullptr;
}

void AudioSource::Enabled() {
    // Has to be set before Play, which does nothing on a source that isn't live.
    live_ = true;
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) Play();
    }
}

void AudioSource::Disabled() {
    live_ = false;
    EndVoices();
}

void AudioSource::Destroyed() {
    EndVoices();
}

}  // namespace engine
