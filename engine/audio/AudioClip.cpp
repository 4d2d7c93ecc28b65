/*
 * Turns WAV data into clips that describe where their samples lie, and fetches those samples later
 * on request. LoadWav opens a file by descriptor and ParseWav takes a stream; each wraps its
 * source as a WavBytes, so one parser, ParseWavBytes, serves both. The parser walks the chunks,
 * leaves decoding and vetting of the layout to ReadFormat and CheckFormat, and fills in the clip
 * from the results. LoadSamples depends on the path, offset and size recorded by LoadWav, so it
 * comes after it. Failures come back as null or false, with a text if the caller passed an error
 * string.
 */
#include "engine/audio/AudioClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>

namespace engine {

namespace {
constexpr std::uint32_t kMaxSampleRate = 768000;
}  // namespace


namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Writers that stream their output leave the data size at this until they know it.
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFFu;

// WAV numbers are little-endian, so the low byte comes first: bytes 02 01 give 0x0102. Assembling
// them by shifts works for any alignment and host byte order.
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const unsigned char* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not
    // fit after shifting by 24.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Makes a chunk id printable for error texts. Bytes outside printable ASCII become hex escapes, so
// a zero byte shows as \x00 instead of ending or garbling the message.
std::string FourCC(const unsigned char* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = p[i];
        if (c >= 32 && c < 127) {
            s.push_back(static_cast<char>(c));
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            s += "\\x";
            s.push_back(kHex[c >> 4]);
            s.push_back(kHex[c & 15]);
        }
    }
    return s;
}

// Returning false lets bool functions report and leave in one statement; functions that return a
// pointer call it and then return null themselves.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ReadAt(std::istream& in, std::uint64_t offset, void* into, std::size_t bytes) {
    // An earlier read that hit the end leaves the stream in a failed state, in which seekg does
    // nothing, so the state is cleared first.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(into), static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(in.gcount()) == bytes;
}

// What the header parser reads from: the whole file, by offset.
class WavBytes {
public:
    virtual ~WavBytes() = default;
    virtual std::uint64_t Size() const = 0;
    virtual bool ReadAt(std::uint64_t offset, void* into, std::size_t bytes) = 0;
};

class StreamBytes final : public WavBytes {
public:
    explicit StreamBytes(std::istream& in) : in_(in) {
        in_.clear();
        in_.seekg(0, std::ios::end);
        const std::streamoff end = in_.tellg();
        // tellg gives -1 on a stream that cannot seek. Readable must be asked before Size, whose
        // unsigned cast would turn that -1 into an enormous size.
        size_ = end < 0 ? -1 : end;
    }
    bool Readable() const { return size_ >= 0; }
    std::uint64_t Size() const override { return static_cast<std::uint64_t>(size_); }
    bool ReadAt(std::uint64_t offset, void* into, std::size_t bytes) override {
        // The qualification is needed: inside the class a bare ReadAt finds the member and hides
        // the free function.
        return engine::ReadAt(in_, offset, into, bytes);
    }

private:
    std::istream& in_;
    std::streamoff size_ = -1;
};

// A file's header chunks usually sit in its first few hundred bytes: one read of its head
// answers them, where a buffered stream would read (and copy) a full buffer at every seek.
class FileBytes final : public WavBytes {
public:
    FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, void* into, std::size_t bytes) override {
        if (!headRead_) {
            // Set before the read, so a failed one is not repeated; headSize_ then stays 0 and
            // requests go to the file directly.
            headRead_ = true;
            headSize_ = Read(0, head_.data(), head_.size());
        }
        // Only a range wholly inside the head is served from memory. With a full 4096-byte head, 8
        // bytes at offset 4090 end at 4098 and so take the direct read below.
        if (offset + bytes <= headSize_) {
            std::memcpy(into, head_.data() + offset, bytes);
            return true;
        }
        return Read(offset, into, bytes) == bytes;
    }

private:
    // pread may deliver less than asked, so this loops until done, retrying when a signal
    // interrupts. End of file or an error stops it, and the short count tells the caller.
    std::size_t Read(std::uint64_t offset, void* into, std::size_t bytes) const {
        std::size_t done = 0;
        while (done < bytes) {
            const ssize_t n = ::pread(fd_, static_cast<char*>(into) + done, bytes - done,
                                      static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    // Borrowed: the class never closes it, so LoadWav keeps it open until parsing is over.
    int fd_;
    std::uint64_t size_;
    std::array<unsigned char, 4096> head_{};
    std::size_t headSize_ = 0;
    bool headRead_ = false;
};

struct FormatChunk {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

bool ReadFormat(WavBytes& in, std::uint64_t offset, std::uint32_t size, FormatChunk& fmt,
                std::string* error) {
    if (size < 16)
        return Fail(error, "'fmt ' chunk is " + std::to_string(size) + " bytes, at least 16 expected");
    std::array<unsigned char, 40> b{};
    // Reads the 16 basic bytes and, where present, the extension up to byte 40; anything longer is
    // ignored.
    const std::size_t want = size < b.size() ? size : b.size();
    if (!in.ReadAt(offset, b.data(), want))
        return Fail(error, "'fmt ' chunk is cut off by the end of the file");
    fmt.tag = U16(&b[0]);
    fmt.channels = U16(&b[2]);
    fmt.sampleRate = U32(&b[4]);
    fmt.blockAlign = U16(&b[12]);
    fmt.bitsPerSample = U16(&b[14]);
    if (fmt.tag == kFormatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (size < 40 || U16(&b[16]) < 22)
            return Fail(error, "extensible 'fmt ' chunk is too short to name its sample encoding");
        // The sub-format follows 16 basic bytes, a 2-byte extension size, 2 bytes of valid bits
        // and a 4-byte channel mask, hence offset 24. CheckFormat then sees a plain PCM or float
        // tag.
        fmt.tag = U16(&b[24]);
    }
    return true;
}

// Sets out only once the encoding is recognised, so callers may use it only after a true result.
bool CheckFormat(const FormatChunk& fmt, SampleFormat& out, std::string* error) {
    if (fmt.tag == kFormatPcm) {
        if (fmt.bitsPerSample == 8)
            out = SampleFormat::Unsigned8;
        else if (fmt.bitsPerSample == 16)
            out = SampleFormat::Signed16;
        else
            return Fail(error,
                        std::to_string(fmt.bitsPerSample) + "-bit PCM is not supported (8 or 16 bits)");
    } else if (fmt.tag == kFormatFloat) {
        if (fmt.bitsPerSample != 32)
            return Fail(error,
                        std::to_string(fmt.bitsPerSample) + "-bit float samples are not supported (32 bits)");
        out = SampleFormat::Float32;
    } else {
        char tag[8];
        std::snprintf(tag, sizeof tag, "0x%04x", fmt.tag);
        return Fail(error, std::string("sample encoding ") + tag + " is not supported (PCM or 32-bit float)");
    }
    if (fmt.channels != 1 && fmt.channels != 2)
        return Fail(error, std::to_string(fmt.channels) + " channels are not supported (mono or stereo)");
    if (fmt.sampleRate == 0) return Fail(error, "sample rate is 0");
    // Past this no device plays it, and the rate would not fit the clip's int.
    if (fmt.sampleRate > kMaxSampleRate)
        return Fail(error, "sample rate " + std::to_string(fmt.sampleRate) + " Hz is above " +
                               std::to_string(kMaxSampleRate) + " Hz");
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame. Insisting on a match also means blockAlign
    // is at least 1, which ParseWavBytes relies on when it divides by it.
    const int expectedAlign = fmt.channels * fmt.bitsPerSample / 8;
    if (fmt.blockAlign != expectedAlign)
        return Fail(error, "block size " + std::to_string(fmt.blockAlign) + " does not match " +
                               std::to_string(fmt.channels) + " channel(s) of " +
                               std::to_string(fmt.bitsPerSample) + " bits (" + std::to_string(expectedAlign) +
                               ")");
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Negative lengths and NaN both fail the comparison and become 0.
    clip->length = lengthSeconds > 0 ? lengthSeconds : 0;
    return clip;
}

// For a clip parsed from a WAV this equals the checked block size; for one from Make it is 0, as
// channels stays 0.
int AudioClip::BytesPerFrame() const {
    const int bytes = format == SampleFormat::Unsigned8 ? 1 : format == SampleFormat::Signed16 ? 2 : 4;
    return bytes * channels;
}

namespace {

std::shared_ptr<AudioClip> ParseWavBytes(WavBytes& in, std::string name, std::string* error, bool keepSamples) {
    const std::uint64_t fileSize = in.Size();
    unsigned char head[12];
    if (fileSize < sizeof head || !in.ReadAt(0, head, sizeof head)) {
        Fail(error, "too short for a WAV file (" + std::to_string(fileSize) + " bytes)");
        return nullptr;
    }
    if (std::memcmp(head, "RIFX", 4) == 0) {
        Fail(error, "big-endian (RIFX) WAV files are not supported");
        return nullptr;
    }
    if (std::memcmp(head, "RIFF", 4) != 0) {
        Fail(error, "not a WAV file: starts with '" + FourCC(head) + "' instead of 'RIFF'");
        return nullptr;
    }
    if (std::memcmp(head + 8, "WAVE", 4) != 0) {
        Fail(error, "RIFF file holds '" + FourCC(head + 8) + "' instead of 'WAVE' audio");
        return nullptr;
    }

    FormatChunk fmt;
    bool haveFormat = false, haveData = false;
    std::uint64_t dataOffset = 0, dataSize = 0;
    std::uint64_t pos = sizeof head;
    // Chunks may come in either order and unknown ones are stepped over. The walk ends once both
    // are found, so whatever follows them is not looked at.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        unsigned char chunk[8];
        if (!in.ReadAt(pos, chunk, sizeof chunk)) break;
        const std::uint32_t size = U32(chunk + 4);
        const std::uint64_t body = pos + 8;
        // Cannot wrap below zero, because the loop condition already puts body at or before the
        // end of the file.
        const std::uint64_t remaining = fileSize - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (haveFormat) {
                Fail(error, "more than one 'fmt ' chunk");
                return nullptr;
            }
            if (!ReadFormat(in, body, size, fmt, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset = body;
            if (size == kUnknownSize) {
                // A streamed file never had its size filled in, so everything up to the end counts
                // as samples.
                dataSize = remaining;
            } else if (size > remaining) {
                Fail(error, "'data' chunk claims " + std::to_string(size) + " bytes but only " +
                                std::to_string(remaining) + " follow");
                return nullptr;
            } else {
                dataSize = size;
            }
            haveData = true;
        }
        // Without a real size the next chunk cannot be located. If 'fmt ' had not been seen by
        // then, the file is refused below.
        if (size == kUnknownSize) break;
        // A 5-byte chunk at 12 has its body at 20, and the next chunk starts at 20 + 5 + 1 = 26.
        pos = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!haveFormat) {
        Fail(error, "no 'fmt ' chunk, so the sample layout is unknown");
        return nullptr;
    }
    if (!haveData) {
        Fail(error, "no 'data' chunk");
        return nullptr;
    }

    SampleFormat format;
    if (!CheckFormat(fmt, format, error)) return nullptr;

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->format = format;
    clip->channels = fmt.channels;
    clip->sampleRate = static_cast<int>(fmt.sampleRate);
    // Integer division: 10 data bytes at 4 bytes a frame make 2 frames, and dataSize becomes 8.
    clip->frameCount = dataSize / fmt.blockAlign;
    clip->dataOffset = dataOffset;
    // A trailing partial frame is dropped.
    clip->dataSize = clip->frameCount * fmt.blockAlign;
    // Divided as double, since a float cannot hold every large frame count exactly; 132300 frames
    // at 44100 Hz last 3 seconds.
    clip->length = static_cast<float>(static_cast<double>(clip->frameCount) / fmt.sampleRate);
    if (keepSamples) {
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(clip->dataSize);
        if (clip->dataSize && !in.ReadAt(clip->dataOffset, bytes->data(), bytes->size())) {
            Fail(error, "samples could not be read");
            return nullptr;
        }
        clip->samples = std::move(bytes);
    }
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::istream& in, std::string name, std::string* error,
                                               bool keepSamples) {
    StreamBytes bytes(in);
    if (!bytes.Readable()) {
        Fail(error, "cannot read the file");
        return nullptr;
    }
    return ParseWavBytes(bytes, std::move(name), error, keepSamples);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string* error) {
    // O_NONBLOCK: a FIFO must not wait for a writer; it and devices are refused below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail(error, file.string() + ": cannot open the file");
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, file.string() + ": not a regular file");
        return nullptr;
    }
    std::string problem;
    FileBytes bytes(fd, static_cast<std::uint64_t>(st.st_size));
    // Samples are not kept here, so loading costs only header reads however long the sound is.
    auto clip = ParseWavBytes(bytes, file.stem().string(), &problem, false);
    ::close(fd);
    if (!clip) {
        Fail(error, file.string() + ": " + problem);
        return nullptr;
    }
    // The parser knows no path; LoadSamples needs this one to reopen the file.
    clip->path = file.string();
    return clip;
}

bool AudioClip::LoadSamples(std::string* error) {
    // Repeated calls cost nothing. A clip with no data also counts as loaded, because it gets an
    // empty buffer rather than null.
    if (samples) return true;
    if (path.empty()) return Fail(error, "clip \"" + name + "\" has no file to read samples from");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path + ": cannot open the file");
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(dataSize);
    if (dataSize && !ReadAt(in, dataOffset, bytes->data(), bytes->size()))
        return Fail(error, path + ": samples are cut off; the file changed since it was loaded");
    // Assigned only after a complete read, so a failed call leaves samples null and can be tried
    // again.
    samples = std::move(bytes);
    return true;
}

}  // namespace engine
