/*
 * Builds WAV files byte by byte in memory and checks what AudioClip reads from them, through a
 * stream and through real files. The small writers at the top are layered: integers and tags form
 * chunks, chunks form a RIFF body, and Wav joins a format chunk and a data chunk into a whole
 * file. Tests bend one value at a time to get each supported layout or each error text. The
 * file-based tests write into a temporary directory of their own and also check that samples load
 * only on request.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as RIFF requires, and drops anything above 16 bits.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Reads exactly four characters, so shorter tags need their trailing spaces, as in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The default declaredSize is a marker for "use the real body size"; other values are written as
// given, so a test can lie about the length. 0xFFFFFFFF is left free for that, because it stands
// for an unknown size in streamed files.
Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t declaredSize = 0xFFFFFFFE) {
    Bytes b;
    PutTag(b, tag);
    Put32(b, declaredSize == 0xFFFFFFFE ? static_cast<std::uint32_t>(body.size()) : declaredSize);
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start on even offsets. The pad byte is not counted in the size field: a 5-byte body
    // declares 5 but takes up 6 bytes after its 8-byte header.
    if (body.size() % 2) b.push_back(0);
    return b;
}

// The defaults describe plain 16-bit mono PCM at 8000 Hz, so a test names only the values it
// changes.
struct Fmt {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Negative means the block size is computed from channels and bits; 0 or more is written as it
    // stands, even if it contradicts them.
    int blockAlignOverride = -1;
    bool extensible = false;
};

Bytes FmtBody(const Fmt& f) {
    Bytes b;
    // Bytes per frame, for example 2 channels * 16 bits / 8 = 4.
    const std::uint16_t align = f.blockAlignOverride >= 0 ? static_cast<std::uint16_t>(f.blockAlignOverride)
                                                          : f.channels * f.bits / 8;
    // An extensible header carries 0xFFFE here and moves the real format tag into the sub-format
    // below.
    Put16(b, f.extensible ? 0xFFFE : f.tag);
    Put16(b, f.channels);
    Put32(b, f.rate);
    Put32(b, f.rate * align);
    Put16(b, align);
    Put16(b, f.bits);
    if (f.extensible) {
        // 22 counts what follows this field: 2 for valid bits, 4 for the channel mask and 16 for
        // the sub-format.
        Put16(b, 22);      // extension size
        Put16(b, f.bits);  // valid bits
        Put32(b, 0);       // channel mask
        Put16(b, f.tag);   // sub-format GUID starts with the real tag
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), rest, rest + 14);
    }
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body;
    PutTag(body, form);
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    // The size covers the form tag and the chunks but not the 8 bytes of "RIFF" and the size
    // itself.
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Wav(const Fmt& f, std::size_t dataBytes) {
    Bytes data(dataBytes);
    // A changing pattern rather than zeros, so samples read from a wrong offset do not compare
    // equal.
    for (std::size_t i = 0; i < dataBytes; ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    return Riff({Chunk("fmt ", FmtBody(f)), Chunk("data", data)});
}

std::shared_ptr<AudioClip> Parse(const Bytes& bytes, std::string* error, bool keepSamples = false) {
    // Built from a range, not a C string, because the bytes contain zeros that would cut the text
    // short.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return AudioClip::ParseWav(in, "test", error, keepSamples);
}

TEST(AudioClipTest, ReadsLengthAndLayoutOfSupportedWavs) {
    struct Case {
        const char* what;
        Bytes file;
        SampleFormat format;
        int channels, rate;
        std::uint64_t frames;
        float length;
    };
    Fmt float32{.tag = 3, .channels = 1, .rate = 22050, .bits = 32};
    Fmt ext16{.tag = 1, .channels = 2, .rate = 48000, .bits = 16, .extensible = true};
    // Other chunks (odd-sized and padded) may come before, between and after.
    Bytes odd = Chunk("LIST", Bytes(5, 'x'));
    // The format is unknown when the data chunk is met, so the frame count can only be settled
    // later: 3200 bytes / 2 = 1600 frames, or 0.2 s at 8000 Hz.
    Bytes dataFirst =
        Riff({odd, Chunk("data", Bytes(3200)), Chunk("fmt ", FmtBody({})), Chunk("cue ", Bytes(4))});
    const Case cases[] = {
        {"8-bit mono", Wav({.bits = 8}, 4000), SampleFormat::Unsigned8, 1, 8000, 4000, 0.5f},
        {"16-bit stereo", Wav({.channels = 2, .rate = 44100}, 44100 * 4), SampleFormat::Signed16, 2, 44100,
         44100, 1},
        {"float mono", Wav(float32, 11025 * 4), SampleFormat::Float32, 1, 22050, 11025, 0.5f},
        {"extensible", Wav(ext16, 4800 * 4), SampleFormat::Signed16, 2, 48000, 4800, 0.1f},
        {"data before fmt", dataFirst, SampleFormat::Signed16, 1, 8000, 1600, 0.2f},
        {"partial last frame", Wav({.channels = 2}, 8003), SampleFormat::Signed16, 2, 8000, 2000, 0.25f},
        {"empty data", Wav({}, 0), SampleFormat::Signed16, 1, 8000, 0, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = Parse(c.file, &error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->format, c.format) << c.what;
        EXPECT_EQ(clip->channels, c.channels) << c.what;
        EXPECT_EQ(clip->sampleRate, c.rate) << c.what;
        EXPECT_EQ(clip->frameCount, c.frames) << c.what;
        // Only whole frames count. The partial case has 8003 bytes at 4 per frame, which gives
        // 2000 frames and a dataSize of 8000, with the last 3 bytes left out.
        EXPECT_EQ(clip->dataSize, c.frames * static_cast<std::uint64_t>(clip->BytesPerFrame())) << c.what;
        EXPECT_FLOAT_EQ(clip->length, c.length) << c.what;
    }
}

TEST(AudioClipTest, MalformedWavsGiveAReason) {
    struct Case {
        const char* what;
        Bytes file;
        const char* expected;  // part of the error text
    };
    Bytes notRiff = Wav({}, 16);
    notRiff[0] = 'O';
    Bytes bigEndian = Wav({}, 16);
    bigEndian[3] = 'X';
    Bytes shortFmt = FmtBody({});
    // Twelve bytes end just before the block size and bit depth, which the reader needs.
    shortFmt.resize(12);
    // Each file has one defect that the error must name. In "block align", 2 channels of 16 bits
    // need 4 bytes per frame, not 3; in "fmt cut off", 16 bytes are declared but 8 are there.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"not RIFF", notRiff, "'OIFF' instead of 'RIFF'"},
        {"big-endian", bigEndian, "RIFX"},
        {"not WAVE", Riff({Chunk("fmt ", FmtBody({}))}, "AVI "), "'AVI ' instead of 'WAVE'"},
        {"no fmt", Riff({Chunk("data", Bytes(8))}), "no 'fmt ' chunk"},
        {"no data", Riff({Chunk("fmt ", FmtBody({}))}), "no 'data' chunk"},
        {"short fmt", Riff({Chunk("fmt ", shortFmt), Chunk("data", Bytes(8))}), "at least 16"},
        {"fmt cut off", Riff({Chunk("fmt ", Bytes(8), 16)}), "cut off"},
        {"24-bit", Wav({.bits = 24}, 12), "24-bit PCM"},
        {"adpcm", Wav({.tag = 2, .bits = 4, .blockAlignOverride = 256}, 256), "0x0002"},
        {"64-bit float", Wav({.tag = 3, .bits = 64}, 16), "64-bit float"},
        {"six channels", Wav({.channels = 6}, 24), "6 channels"},
        {"no channels", Wav({.channels = 0}, 8), "0 channels"},
        {"rate 0", Wav({.rate = 0}, 8), "sample rate is 0"},
        {"block align", Wav({.channels = 2, .blockAlignOverride = 3}, 12), "block size 3"},
        {"data past end", Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Bytes(10), 1000)}),
         "claims 1000 bytes"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.file, &error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

TEST(AudioClipTest, StreamedDataOfUnknownSizeRunsToTheEnd) {
    // The data chunk is appended after Riff has written its size, so the outer size does not cover
    // it. The reader must still go on to the end of the input, where 800 bytes make 400 frames.
    Bytes file = Riff({Chunk("fmt ", FmtBody({}))});
    const Bytes data = Chunk("data", Bytes(800), 0xFFFFFFFF);
    file.insert(file.end(), data.begin(), data.end());
    std::string error;
    auto clip = Parse(file, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frameCount, 400u);
}

// Gives each test a directory named after it, so tests do not meet each other's files, and removes
// it with its contents afterwards.
class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zuvo_wav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path file = dir_ / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    fs::path dir_;
};

TEST_F(WavFileTest, LoadsHeaderThenSamplesOnDemand) {
    const Bytes file = Wav({.channels = 2, .rate = 16000}, 64);
    const fs::path path = Write("coin.wav", file);
    std::string error;
    auto clip = AudioClip::LoadWav(path, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "coin");
    EXPECT_EQ(clip->path, path.string());
    // 64 bytes at 4 per frame are 16 frames.
    EXPECT_FLOAT_EQ(clip->length, 16.0f / 16000);
    EXPECT_FALSE(clip->samples) << "only the header is read at load";

    ASSERT_TRUE(clip->LoadSamples(&error)) << error;
    ASSERT_TRUE(clip->samples);
    // The data chunk comes last and has an even size, so the final 64 bytes of the file are
    // exactly the samples, with no padding.
    const Bytes expected(file.end() - 64, file.end());
    EXPECT_EQ(*clip->samples, expected);
}

// The file reader answers from the first block it reads; chunks that cross or lie past that
// block must read as they do from a stream.
TEST_F(WavFileTest, ChunksPastTheFirstBlockReadAsFromAStream) {
    // The format chunk starts at 20 + listBytes: 12 bytes of RIFF header and 8 of LIST header come
    // first. That puts it at 4080, 4090, 4106 and 9020, so the sizes shift where its header and
    // body fall. All of them are even, so no pad byte disturbs the sum.
    for (const std::size_t listBytes : {4060u, 4070u, 4086u, 9000u}) {
        const Bytes file = Riff({Chunk("LIST", Bytes(listBytes, 'x')), Chunk("fmt ", FmtBody({.channels = 2})),
                                 Chunk("data", Bytes(4000))});
        const fs::path path = Write("long" + std::to_string(listBytes) + ".wav", file);
        std::string error;
        auto fromFile = AudioClip::LoadWav(path, &error);
        ASSERT_TRUE(fromFile) << listBytes << ": " << error;
        auto fromStream = Parse(file, &error);
        ASSERT_TRUE(fromStream) << error;
        EXPECT_EQ(fromFile->channels, 2) << listBytes;
        EXPECT_EQ(fromFile->frameCount, fromStream->frameCount) << listBytes;
        EXPECT_EQ(fromFile->dataOffset, fromStream->dataOffset) << listBytes;
        ASSERT_TRUE(fromFile->LoadSamples(&error)) << error;
        EXPECT_EQ(*fromFile->samples, Bytes(4000)) << listBytes;
    }
}

TEST_F(WavFileTest, RefusesWhatIsNotARegularFile) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(dir_, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    const fs::path fifo = dir_ / "pipe.wav";
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a reader
    // that opens it in the plain way would hang the test instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(AudioClip::LoadWav(fifo, &error)) << "a pipe with no writer must not block the load";
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(WavFileTest, ErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(dir_ / "missing.wav", &error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    // Six bytes stop in the middle of the RIFF size field, before the form tag.
    const fs::path bad = Write("bad.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
    EXPECT_FALSE(AudioClip::LoadWav(bad, &error));
    EXPECT_NE(error.find("bad.wav: too short"), std::string::npos) << error;

    // A clip from Make has no file behind it, so loading samples must fail, and the error falls
    // back on the clip's name.
    auto made = AudioClip::Make("beep", 1);
    EXPECT_FALSE(made->LoadSamples(&error));
    EXPECT_NE(error.find("beep"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
