/*
 * Turns a clip's raw sample bytes into a layout the sound device takes. ConvertForDevice first
 * refuses clips it cannot describe, then copies the channel count and rate, trims the data to
 * whole frames and fills the bytes by format. 8-bit and 16-bit data is copied as it is; float data
 * is rescaled sample by sample.
 */
#include "engine/audio_out/PcmConvert.h"

#include <cmath>
#include <cstring>

namespace engine {

bool ConvertForDevice(const AudioClip& clip, DevicePcm& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "clip \"" + clip.name + "\": " + why;
        return false;
    };
    // These three refusals leave out untouched; the one after the switch comes when its channels
    // and rate are already written.
    if (!clip.samples) return fail("no samples loaded");
    if (clip.channels != 1 && clip.channels != 2) return fail(std::to_string(clip.channels) + " channels");
    if (clip.sampleRate <= 0) return fail("no sample rate");
    out.channels = clip.channels;
    out.sampleRate = clip.sampleRate;
    const auto& in = *clip.samples;
    // With 4-byte frames, 10 input bytes give 10 / 4 * 4 = 8 usable ones. A frame size of 0 gives
    // no bytes instead of a division by zero.
    const size_t frameBytes = static_cast<size_t>(clip.BytesPerFrame());
    // Only whole frames: a cut-off last frame would shift the channels.
    const size_t usable = frameBytes ? in.size() / frameBytes * frameBytes : 0;
    switch (clip.format) {
        case SampleFormat::Unsigned8:
            out.bitsPerSample = 8;
            out.bytes.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(usable));
            return true;
        case SampleFormat::Signed16:
            out.bitsPerSample = 16;
            out.bytes.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(usable));
            return true;
        case SampleFormat::Float32: {
            out.bitsPerSample = 16;
            const size_t count = usable / 4;
            out.bytes.resize(count * 2);
            for (size_t i = 0; i < count; ++i) {
                // The bytes are joined lowest first by shifts, so the result does not depend on
                // the host's byte order.
                std::uint32_t bits = static_cast<std::uint32_t>(in[i * 4]) |
                                     (static_cast<std::uint32_t>(in[i * 4 + 1]) << 8) |
                                     (static_cast<std::uint32_t>(in[i * 4 + 2]) << 16) |
                                     (static_cast<std::uint32_t>(in[i * 4 + 3]) << 24);
                float v;
                std::memcpy(&v, &bits, 4);
                // NaN fails both comparisons of the clamp below and would reach lround, so it
                // becomes silence here, as infinities do.
                if (!std::isfinite(v)) v = 0;
                v = v < -1 ? -1 : (v > 1 ? 1 : v);
                // 0.5 gives 16383.5, rounded to 16384 and stored as bytes 0x00, 0x40. Full scale
                // is 32767 either way, so -32768 never occurs.
                const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
                out.bytes[i * 2] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) & 0xFF);
                out.bytes[i * 2 + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8);
            }
            return true;
        }
    }
    return fail("unknown sample format");
}

}  // namespace engine
