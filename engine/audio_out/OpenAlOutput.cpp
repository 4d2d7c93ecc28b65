/*
 * Mirrors the mixer's voices on OpenAL sources. A starting voice needs its clip's device buffer,
 * made on first use and cached in the clip, and a source, recycled when a spare one exists; if
 * either is lacking, the voice gets no entry in voices_ and later calls about it do nothing.
 * Parameter and pause changes are stored in the entry and pushed to the source by Apply. Open has
 * to succeed first, because it makes current the context that the OpenAL calls act on.
 */
#include "engine/audio_out/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio_out/PcmConvert.h"

namespace engine {

// Shared by the output and the buffers it made, so a clip that outlives the device does not
// touch it again.
struct OpenAlOutput::DeviceToken {
    // Cleared by the output's destructor; a buffer holder looks at it before making its OpenAL
    // call.
    bool open = true;
};

namespace {

struct BufferHolder {
    std::shared_ptr<OpenAlOutput::DeviceToken> token;
    ALuint buffer = 0;
    ~BufferHolder() {
        if (token->open && buffer) alDeleteBuffers(1, &buffer);
    }
};

ALenum FormatOf(const DevicePcm& pcm) {
    if (pcm.channels == 1) return pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

namespace {

// Opening a device makes the sound libraries try each of their backends and print a line for
// every one that fails; the player needs only the one line the caller prints.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since otherwise stderr could not be
        // put back.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::shared_ptr<OpenAlOutput> OpenAlOutput::Open(std::string* error) {
    QuietStderr quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no sound device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the sound device gives no context";
        return nullptr;
    }
    std::shared_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->device_ = device;
    out->context_ = context;
    out->token_ = std::make_shared<DeviceToken>();
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) out->deviceName_ = name;
    alListenerf(AL_GAIN, 1.0f);
    return out;
}

OpenAlOutput::~OpenAlOutput() {
    // The order matters: deleting the sources releases their buffers, clearing voices_ may then
    // drop the last reference to a clip and delete its buffer, and that needs the token still open
    // and the context still current.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices_.clear();
    if (!spareSources_.empty())
        alDeleteSources(static_cast<ALsizei>(spareSources_.size()), spareSources_.data());
    // Buffers still held by clips go with the device.
    token_->open = false;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlOutput::Problem(const std::string& text) {
    if (std::find(problems_.begin(), problems_.end(), text) != problems_.end()) return;
    problems_.push_back(text);
    std::fprintf(stderr, "sound: %s\n", text.c_str());
}

unsigned OpenAlOutput::BufferFor(AudioClip& clip) {
    // A cached buffer counts only if this output made it; one with another token is replaced
    // below. The cast relies on outputData holding nothing but a BufferHolder.
    if (auto* held = static_cast<BufferHolder*>(clip.outputData.get()); held && held->token == token_)
        return held->buffer;
    if (clip.path.empty() && !clip.samples) return 0;  // a clip made in code has nothing to hear
    std::string error;
    DevicePcm pcm;
    if (!clip.LoadSamples(&error) || !ConvertForDevice(clip, pcm, &error)) {
        Problem(error);
        return 0;
    }
    auto holder = std::make_shared<BufferHolder>();
    holder->token = token_;
    // Clears an error left by earlier calls, so the check below speaks only for these two. On
    // failure the holder's destructor deletes whatever buffer was generated.
    alGetError();
    alGenBuffers(1, &holder->buffer);
    alBufferData(holder->buffer, FormatOf(pcm), pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()),
                 pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Problem("clip \"" + clip.name + "\": the sound device refuses its samples");
        return 0;
    }
    const unsigned buffer = holder->buffer;
    clip.outputData = std::move(holder);
    return buffer;
}

unsigned OpenAlOutput::TakeSource() {
    if (!spareSources_.empty()) {
        // A spare source still has the flat-sound settings made below; gain, pitch, looping and
        // offset are written anew by VoiceStarted.
        const unsigned s = spareSources_.back();
        spareSources_.pop_back();
        return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Flat sound: at the listener, no fading with distance.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
}

void OpenAlOutput::Apply(Voice& v) {
    alSourcef(v.source, AL_GAIN, std::max(0.0f, v.params.gain));
    // OpenAL cannot play at pitch 0; holding the source still sounds the same.
    alSourcef(v.source, AL_PITCH, std::max(v.params.pitch, 0.01f));
    alSourcei(v.source, AL_LOOPING, v.params.loop ? AL_TRUE : AL_FALSE);
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Two independent reasons to hold: a voice paused at pitch 1 and then set to pitch 0 stays
    // held after unpausing, until its pitch rises above 0.
    const bool hold = v.paused || v.params.pitch <= 0;
    if (hold && state == AL_PLAYING) alSourcePause(v.source);
    // A stopped source is left alone, because playing one that ran out would start the clip again
    // from its beginning.
    if (!hold && state != AL_PLAYING && state != AL_STOPPED) alSourcePlay(v.source);
}

void OpenAlOutput::VoiceStarted(VoiceId voice, const std::shared_ptr<AudioClip>& clip,
                                const VoiceParams& params, float position) {
    if (!clip || voices_.count(voice)) return;
    const unsigned buffer = BufferFor(*clip);
    if (!buffer) return;
    const unsigned source = TakeSource();
    if (!source) return;
    Voice v{source, clip, params, false};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, position));
    alSourcef(source, AL_GAIN, std::max(0.0f, params.gain));
    alSourcef(source, AL_PITCH, std::max(params.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    if (params.pitch > 0) alSourcePlay(source);
    voices_.emplace(voice, std::move(v));
}

void OpenAlOutput::VoiceChanged(VoiceId voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.params = params;
    Apply(it->second);
}

void OpenAlOutput::VoicePaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    Apply(it->second);
}

void OpenAlOutput::VoiceStopped(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const unsigned source = it->second.source;
    alSourceStop(source);
    // Detached before the erase, which may free the clip and with it the buffer: OpenAL refuses to
    // delete a buffer that a source still uses. The source id was copied out because erasing
    // destroys the entry.
    alSourcei(source, AL_BUFFER, 0);
    voices_.erase(it);
    spareSources_.push_back(source);
}

void OpenAlOutput::GlobalGainChanged(float gain) {
    // OpenAL multiplies each source's gain by the listener's, so 0.5 here makes a voice of gain
    // 0.8 sound at 0.4 without touching its source.
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

}  // namespace engine
