#pragma once
// A component that plays clips: one main voice (Play) plus any number of overlapping one-shots
// (PlayOneShot) that leave the main voice alone. volume, pitch, mute and loop may be changed at
// any time; playing voices follow by the end of the frame. pitch also sets playback speed, so a
// one-second clip at pitch 2 is over in half a second.
//
// Life cycle: playOnAwake starts the clip the first time the source is enabled. Disabling the
// component or deactivating its object stops every voice (enabling it again does not resume),
// and so does destroying it. Play on a source that is not active and enabled does nothing.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, >= 0
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    ~AudioSource() override;

    // Starts clip from the beginning on the main voice (restarting it if it was playing).
    void Play();
    // Plays a clip once over whatever is playing, at volume * volumeScale; loop does not apply.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Ends the main voice and every one-shot.
    void Stop();
    // Holds every voice of this source where it is; UnPause lets them go on.
    void Pause();
    void UnPause();

    // The main voice or a one-shot is sounding (a paused source is not playing).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && HasVoices(); }
    // Seconds into the main voice's clip; 0 when it is not playing.
    float Time() const;

    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

private:
    friend class AudioMixer;

    struct OneShot {
        VoiceId id;
        float volumeScale;
    };

    AudioMixer* Mixer();
    bool HasVoices() const;
    VoiceParams MainParams() const;
    VoiceParams OneShotParams(float volumeScale) const;
    // Pushes field changes to the voices still going; false once none is left.
    bool SyncVoices();
    void EndVoices();

    AudioMixer* mixer_ = nullptr;  // set while this source has voices in it
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    bool live_ = false;  // between Enabled() and Disabled()
    bool awoken_ = false;
};

}  // namespace engine
