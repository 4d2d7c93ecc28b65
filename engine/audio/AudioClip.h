#pragma once
// A sound as the mixer sees it: a name and a length. Clips loaded from WAV files also carry the
// sample layout and where the samples sit in the file, so the output layer can fetch them when
// (and only when) a device is there to play them.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat : std::uint8_t {
    Unsigned8,  // PCM, 128 is silence
    Signed16,   // PCM, little-endian
    Float32,    // IEEE float, little-endian
};

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    std::string path;  // the file it came from; empty for clips made in code

    // Layout of the samples (meaningful for clips read from a file).
    SampleFormat format = SampleFormat::Signed16;
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t frameCount = 0;
    std::uint64_t dataOffset = 0;  // byte offset of the first sample in the file
    std::uint64_t dataSize = 0;    // bytes of whole frames

    // Interleaved samples as stored, once LoadSamples ran (or when parsed with keepSamples).
    std::shared_ptr<const std::vector<std::uint8_t>> samples;
    // Free for the output layer to cache what it made of the samples (a device buffer).
    std::shared_ptr<void> outputData;

    // A clip that only has a length: for code-made sounds and tests.
    static std::shared_ptr<AudioClip> Make(std::string name, float lengthSeconds);

    // Reads a WAV file's header (8/16-bit PCM or 32-bit float, mono or stereo, any rate). The clip
    // is named after the file's stem. Null with an error naming the file and the fault.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string* error);
    // The same from a stream (positioned anywhere; the whole stream is the file).
    static std::shared_ptr<AudioClip> ParseWav(std::istream& in, std::string name, std::string* error,
                                               bool keepSamples = false);

    // Reads the samples from path into samples; true if they are there afterwards.
    bool LoadSamples(std::string* error = nullptr);

    int BytesPerFrame() const;
};

}  // namespace engine
