/*
 * Checks the AudioMixer's voice bookkeeping by advancing it in fixed steps and looking at what a
 * recording output was told. A voice is started from a clip with gain, pitch and loop, moves on
 * with each Advance and ends by itself or through a stop. No sound device is involved: time passes
 * only when a test calls Advance, so expected ends are exact frame counts. The last tests use
 * mixers without an output, to show that the mixer keeps the state itself and the output merely
 * follows it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioOutput.h"

namespace engine {
namespace {

using Call = RecordingAudioOutput::Call;
constexpr float kFrame = 1.0f / 60;

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override { mixer.SetOutput(out); }
    // Frames until the voice ends (or limit).
    int FramesUntilEnd(VoiceId v, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            mixer.Advance(kFrame);
            if (!mixer.IsVoiceActive(v)) return frame;
        }
        return -1;
    }

    std::shared_ptr<RecordingAudioOutput> out = std::make_shared<RecordingAudioOutput>();
    AudioMixer mixer;
    std::shared_ptr<AudioClip> second = AudioClip::Make("second", 1.0f);
};

TEST_F(AudioMixerTest, VoiceEndsAfterLengthOverPitch) {
    struct Case {
        float pitch;
        // 60 frames divided by pitch, since the clip lasts one second: pitch 3 ends after 20.
        int frames;
    } cases[] = {{1, 60}, {2, 30}, {0.5f, 120}, {3, 20}};
    for (const auto& c : cases) {
        const VoiceId v = mixer.StartVoice(second, {1, c.pitch, false});
        EXPECT_EQ(FramesUntilEnd(v), c.frames) << "pitch " << c.pitch;
        EXPECT_EQ(out->Find(v), nullptr) << "the output hears that it stopped";
    }
    EXPECT_FALSE(out->SawUnknownVoice());
}

TEST_F(AudioMixerTest, LoopingVoiceWrapsAndKeepsPlaying) {
    const VoiceId v = mixer.StartVoice(second, {1, 1, true});
    // 150 frames are 2.5 s, so the voice wraps twice and stands at 0.5, with 30 frames left in the
    // pass.
    for (int i = 0; i < 150; ++i) mixer.Advance(kFrame);
    ASSERT_TRUE(mixer.IsVoiceActive(v));
    EXPECT_NEAR(mixer.VoicePosition(v), 0.5f, 1e-4f);

    // Turning loop off lets it run out at the end of the current pass.
    mixer.SetVoiceParams(v, {1, 1, false});
    EXPECT_EQ(FramesUntilEnd(v), 30);
}

TEST_F(AudioMixerTest, PitchZeroAndEmptyClips) {
    const VoiceId frozen = mixer.StartVoice(second, {1, 0, false});
    // Looping is on, so this checks that a zero-length clip ends rather than wrapping for ever.
    const VoiceId empty = mixer.StartVoice(AudioClip::Make("empty", 0), {1, 1, true});
    // A null clip starts nothing and yields id 0, which therefore never names a voice.
    EXPECT_EQ(mixer.StartVoice(nullptr, {}), 0u);
    for (int i = 0; i < 100; ++i) mixer.Advance(kFrame);
    EXPECT_TRUE(mixer.IsVoiceActive(frozen));
    EXPECT_FLOAT_EQ(mixer.VoicePosition(frozen), 0);
    EXPECT_FALSE(mixer.IsVoiceActive(empty)) << "nothing to play, looped or not";

    // Bad numbers are made safe rather than passed on.
    mixer.SetVoiceParams(frozen, {-1, -2, false});
    EXPECT_EQ(out->Find(frozen)->params, (VoiceParams{0, 0, false}));
}

TEST_F(AudioMixerTest, StopEndsOnlyThatVoice) {
    const VoiceId a = mixer.StartVoice(second, {});
    const VoiceId b = mixer.StartVoice(second, {});
    mixer.StopVoice(a);
    mixer.StopVoice(a);  // twice is harmless
    EXPECT_FALSE(mixer.IsVoiceActive(a));
    EXPECT_TRUE(mixer.IsVoiceActive(b));
    // Still 1 after two stops of the same voice: the second one is not passed on.
    EXPECT_EQ(out->CountOf(Call::Stopped), 1);
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
    EXPECT_TRUE(out->Voices().empty());
}

TEST_F(AudioMixerTest, PausesHoldVoicesAndReachTheOutputOnce) {
    const VoiceId own = mixer.StartVoice(second, {});
    const VoiceId other = mixer.StartVoice(second, {});
    mixer.SetVoicePaused(own, true);
    mixer.SetAllPaused(true);
    mixer.SetSuspended(true);
    // Two seconds, twice the clip's length, so an unpaused voice would have ended.
    for (int i = 0; i < 120; ++i) mixer.Advance(kFrame);
    EXPECT_TRUE(mixer.IsVoiceActive(own));
    EXPECT_TRUE(mixer.IsVoiceActive(other));
    EXPECT_FLOAT_EQ(mixer.VoicePosition(other), 0);
    // own paused once; other paused once by the first global hold, not again by the second.
    EXPECT_EQ(out->CountOf(Call::Paused), 2);

    // A voice started while everything is paused waits too.
    const VoiceId late = mixer.StartVoice(second, {});
    EXPECT_TRUE(out->Find(late)->paused);

    // The two global holds are independent. A voice resumes only when both are lifted and it has
    // no pause of its own.
    mixer.SetAllPaused(false);
    EXPECT_TRUE(out->Find(other)->paused) << "still suspended";
    mixer.SetSuspended(false);
    EXPECT_FALSE(out->Find(other)->paused);
    EXPECT_TRUE(out->Find(own)->paused) << "its own pause outlasts the global one";
    mixer.Advance(0.25f);
    EXPECT_FLOAT_EQ(mixer.VoicePosition(other), 0.25f);
    EXPECT_FLOAT_EQ(mixer.VoicePosition(own), 0);
    EXPECT_FALSE(out->SawUnknownVoice());
}

TEST_F(AudioMixerTest, GlobalVolumeIsClampedAndReported) {
    struct Case {
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {2, 1}, {-1, 0}, {0.25f, 0.25f}};
    const VoiceId v = mixer.StartVoice(second, {0.8f, 1, false});
    for (const auto& c : cases) {
        mixer.SetGlobalVolume(c.set);
        EXPECT_FLOAT_EQ(mixer.GlobalVolume(), c.expected);
        EXPECT_FLOAT_EQ(out->GlobalGain(), c.expected);
        // The heard gain is voice gain times global gain, so 0.8 at 0.5 gives 0.4.
        EXPECT_FLOAT_EQ(out->HeardGain(v), 0.8f * c.expected);
    }
    const int reports = out->CountOf(Call::GlobalGain);
    // The last case already left the volume at 0.25.
    mixer.SetGlobalVolume(0.25f);
    EXPECT_EQ(out->CountOf(Call::GlobalGain), reports) << "no report without a change";
}

TEST_F(AudioMixerTest, LateOutputLearnsTheCurrentStateAndOldOneHearsStops) {
    AudioMixer silent;
    silent.SetGlobalVolume(0.3f);
    const VoiceId a = silent.StartVoice(second, {0.5f, 1, true});
    const VoiceId b = silent.StartVoice(second, {});
    silent.SetVoicePaused(b, true);
    // Only a moves, to 0.4, since b is paused at 0. A late output must be given this position, or
    // it would start the clip from the beginning.
    silent.Advance(0.4f);

    auto first = std::make_shared<RecordingAudioOutput>();
    silent.SetOutput(first);
    EXPECT_FLOAT_EQ(first->GlobalGain(), 0.3f);
    ASSERT_EQ(first->Voices().size(), 2u);
    EXPECT_EQ(first->Find(a)->params, (VoiceParams{0.5f, 1, true}));
    EXPECT_FALSE(first->Find(a)->paused);
    EXPECT_TRUE(first->Find(b)->paused);
    // The position 0.4 can only belong to a, so its start must be the second entry in the log.
    EXPECT_FLOAT_EQ(first->Log()[1].position, 0.4f);

    // Replacing the output must stop the voices on the old one, which would otherwise go on
    // playing them.
    silent.SetOutput(std::make_shared<RecordingAudioOutput>());
    EXPECT_TRUE(first->Voices().empty());
    EXPECT_FALSE(first->SawUnknownVoice());
}

TEST_F(AudioMixerTest, OutcomeIsTheSameWithoutAnOutput) {
    AudioMixer silent;
    // Records positions rather than voice ids. Voice a, at pitch 1.5, ends after about 40 of the
    // 90 frames and then traces as -1; b is held from frame 20 to 39 and still wraps once.
    auto script = [this](AudioMixer& m) {
        std::vector<float> trace;
        const VoiceId a = m.StartVoice(second, {1, 1.5f, false});
        const VoiceId b = m.StartVoice(second, {1, 1, true});
        for (int i = 0; i < 90; ++i) {
            if (i == 20) m.SetVoicePaused(b, true);
            if (i == 40) m.SetVoicePaused(b, false);
            m.Advance(kFrame);
            trace.push_back(m.IsVoiceActive(a) ? m.VoicePosition(a) : -1);
            trace.push_back(m.VoicePosition(b));
        }
        return trace;
    };
    // Compares floats exactly: both mixers run the same steps, so any difference means the output
    // influenced the result.
    EXPECT_EQ(script(mixer), script(silent));
}

}  // namespace
}  // namespace engine
