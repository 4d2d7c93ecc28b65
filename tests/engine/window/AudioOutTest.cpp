/*
 * Tests of the way from an AudioClip to sound. The PcmConvert tests build small clips by hand and
 * compare the converted bytes exactly, including clamping, cut-off frames and refusals. The
 * OpenAlToFile tests play a tone through a real OpenAL device that writes a WAV file, then load
 * that file and measure its peak. For those, the configuration must be in place before the device
 * opens, and the device must be closed before the file is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio_out/OpenAlOutput.h"
#include "engine/audio_out/PcmConvert.h"

namespace engine {
namespace {

// Format and channels are set before BytesPerFrame is asked for, since the frame size follows from
// them. The division rounds down: 9 bytes of 16-bit stereo make 2 frames of 4 bytes, while
// dataSize keeps all 9. The bytes are moved last because their count is needed until then.
std::shared_ptr<AudioClip> ClipOf(SampleFormat format, int channels, std::vector<std::uint8_t> bytes,
                                  int rate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    clip->format = format;
    clip->channels = channels;
    clip->sampleRate = rate;
    clip->frameCount = bytes.size() / static_cast<size_t>(clip->BytesPerFrame());
    clip->dataSize = bytes.size();
    clip->length = static_cast<float>(clip->frameCount) / static_cast<float>(rate);
    clip->samples = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    return clip;
}

// Copies the bit patterns in the machine's own byte order. Going through memcpy avoids reading or
// writing a float at an address that may not be aligned for it.
std::vector<std::uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    size_t i = 0;
    for (float v : values) std::memcpy(&out[4 * i++], &v, 4);
    return out;
}

// Takes the low byte first; i counts samples, not bytes. The cast brings back the sign: the bytes
// 0x01, 0x80 join to 0x8001 and come out as -32767.
std::int16_t S16(const std::vector<std::uint8_t>& b, size_t i) {
    return static_cast<std::int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
}

TEST(PcmConvert, FloatSamplesBecomeClampedSixteenBitOnes) {
    const auto clip = ClipOf(SampleFormat::Float32, 1, Floats({0, 0.5f, -1, 2, -3, NAN}));
    DevicePcm pcm;
    std::string error;
    ASSERT_TRUE(ConvertForDevice(*clip, pcm, &error)) << error;
    EXPECT_EQ(pcm.bitsPerSample, 16);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 22050);
    ASSERT_EQ(pcm.bytes.size(), 12u);
    // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767.
    // The values 2 and -3 are clamped to the same limits, and NaN becomes silence.
    const std::int16_t want[] = {0, 16384, -32767, 32767, -32767, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(S16(pcm.bytes, i), want[i]) << i;
}

TEST(PcmConvert, IntegerSamplesPassAsTheyAreInWholeFrames) {
    // Stereo 16-bit with a stray byte at the end: the cut-off frame is left out.
    const auto clip = ClipOf(SampleFormat::Signed16, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    DevicePcm pcm;
    // A null error pointer is allowed for callers that do not want the message.
    ASSERT_TRUE(ConvertForDevice(*clip, pcm, nullptr));
    EXPECT_EQ(pcm.bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    const auto u8 = ClipOf(SampleFormat::Unsigned8, 1, {0, 128, 255});
    // The same DevicePcm is used again, so the conversion has to replace the earlier 16-bit
    // contents and not add to them.
    ASSERT_TRUE(ConvertForDevice(*u8, pcm, nullptr));
    EXPECT_EQ(pcm.bitsPerSample, 8);
    EXPECT_EQ(pcm.bytes, (std::vector<std::uint8_t>{0, 128, 255}));
}

TEST(PcmConvert, RefusesWhatTheDeviceCannotTake) {
    DevicePcm pcm;
    std::string error;
    // 24 bytes are two whole frames of six 16-bit channels, so the channel count is the reason for
    // the refusal, not a broken frame.
    auto surround = ClipOf(SampleFormat::Signed16, 6, std::vector<std::uint8_t>(24));
    EXPECT_FALSE(ConvertForDevice(*surround, pcm, &error));
    EXPECT_NE(error.find("6 channels"), std::string::npos);
    auto empty = AudioClip::Make("code-made", 1);
    EXPECT_FALSE(ConvertForDevice(*empty, pcm, &error));
    EXPECT_NE(error.find("code-made"), std::string::npos);
}

// OpenAL Soft can write what it plays to a WAV file instead of a sound card, which lets the
// whole path from voice to samples run here.
class OpenAlToFile : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side from sharing a
    // file. The configuration is closed, and so flushed to disk, before ALSOFT_CONF points to it,
    // because OpenAL Soft reads it when it starts up.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zuvo-al-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        out = dir / "heard.wav";
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[general]\ndrivers = wave\n[wave]\nfile = " << out.string() << "\n";
        conf.close();
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        std::filesystem::remove_all(dir);
    }
    // Plays a tone for a moment and returns the loudest sample written, 0..1.
    float PlayAndMeasure(float listenerGain, float voiceGain) {
        std::string error;
        {
            // The device lives in this inner block, so it is destroyed before the WAV file is
            // loaded below and the file is complete by then.
            auto device = OpenAlOutput::Open(&error);
            // A peak is never negative, so -1 can stand for no measurement.
            if (!device) return -1;
            // One second of 16-bit mono at 22050 Hz, well beyond the 250 ms wait, so the voice is
            // still sounding when it is stopped.
            std::vector<std::uint8_t> tone(22050 * 2);
            for (size_t i = 0; i < tone.size() / 2; ++i) {
                // A step of 0.125 radians at 22050 samples a second is a tone of about 439 Hz. Its
                // peak of 20000 / 32768 is about 0.61 of full scale, which leaves room above the
                // 0.3 the test asks for.
                const auto s = static_cast<std::int16_t>(std::lround(std::sin(i * 0.125) * 20000));
                tone[2 * i] = static_cast<std::uint8_t>(s & 0xFF);
                tone[2 * i + 1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
            }
            auto clip = ClipOf(SampleFormat::Signed16, 1, std::move(tone));
            device->GlobalGainChanged(listenerGain);
            VoiceParams p;
            p.gain = voiceGain;
            device->VoiceStarted(1, clip, p, 0);
            EXPECT_EQ(device->SoundingVoices(), 1);
            // Playback runs on the device's own time, so the test has to wait for some of the tone
            // to be written.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            device->VoiceStopped(1);
            EXPECT_EQ(device->SoundingVoices(), 0);
            EXPECT_TRUE(device->Problems().empty());
        }
        auto heard = AudioClip::LoadWav(out, &error);
        if (!heard || !heard->LoadSamples(&error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        float loudest = 0;
        const auto& b = *heard->samples;
        if (heard->format == SampleFormat::Float32) {
            // The bound on i + 4 leaves out an incomplete sample at the end of the data.
            for (size_t i = 0; i + 4 <= b.size(); i += 4) {
                float v;
                std::memcpy(&v, &b[i], 4);
                loudest = std::max(loudest, std::abs(v));
            }
        } else if (heard->format == SampleFormat::Signed16) {
            for (size_t i = 0; i + 2 <= b.size(); i += 2)
                loudest = std::max(loudest, std::abs(S16(b, i / 2) / 32768.0f));
        }
        return loudest;
    }
    std::filesystem::path dir, out;
};

TEST_F(OpenAlToFile, VoicesAreHeardAtTheirGainTimesTheListenersGain) {
    const float loud = PlayAndMeasure(1, 1);
    // The first run decides whether the rest can be tested. A heard file that fails to load also
    // gives -1, but PlayAndMeasure has recorded a failure by then.
    if (loud < 0) GTEST_SKIP() << "OpenAL Soft's file writer is not available";
    EXPECT_GT(loud, 0.3f);
    // Compared with exactly 0, so a single non-zero sample in the file fails the test. It also
    // tells silence from the -1 of a run without a measurement.
    EXPECT_EQ(PlayAndMeasure(0, 1), 0.0f);  // master volume off
    EXPECT_EQ(PlayAndMeasure(1, 0), 0.0f);  // the voice itself silent
}

}  // namespace
}  // namespace engine
