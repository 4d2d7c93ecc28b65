/*
 * Drives PlayerVoice with a recording output in place of a real device, so a test can compare the
 * AudioSource's own state with what was actually sent out. SetUp installs that output before the
 * voice is made. Each test then asks for lines by id, steps simulated time, and reads Heard for
 * the device side or Source for the component side. Settings are changed through data between
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "game/audio/PlayerVoice.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game {
namespace {

using audiotest::AudioWorld;
using audiotest::Entry;
using engine::AudioClip;

class PlayerVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        aw.w.world.audio().SetOutput(out);
        data = &aw.MakeContext();
        voice = &aw.Make<PlayerVoice>("Voice", [&](PlayerVoice& v) {
            // Two entries share id 1 so that picking the first match can be told from picking the
            // other. Entry 0 has pitch 1.7, which makes a played pitch of 1 show that the entry's
            // pitch is not applied.
            v.AudioList = {Entry(0, {hey}, 0.8f, 1.7f), Entry(1, {whoa, whoaB}), Entry(1, {hey})};
        });
    }
    engine::AudioSource& Source() { return *voice->_source; }
    // The clip the device is playing, "" when silent.
    std::string Heard() const { return out->Voices().empty() ? "" : out->Voices().begin()->second.clip; }

    AudioWorld aw;
    GameDatas* data = nullptr;
    PlayerVoice* voice = nullptr;
    std::shared_ptr<engine::RecordingAudioOutput> out = std::make_shared<engine::RecordingAudioOutput>();
    std::shared_ptr<AudioClip> hey = AudioClip::Make("hey", 0.5f);
    std::shared_ptr<AudioClip> whoa = AudioClip::Make("whoa", 0.5f);
    std::shared_ptr<AudioClip> whoaB = AudioClip::Make("whoaB", 0.5f);
};

TEST_F(PlayerVoiceTest, ALineIsAOneShotAtEntryTimesHalfTimesTheSetting) {
    data->soundFXVolume = 0.5f;
    aw.context->slowMotionEffect = true;
    voice->Speech(0);
    EXPECT_EQ(Heard(), "hey");
    EXPECT_FLOAT_EQ(Source().volume, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(out->Voices().begin()->second.params.gain, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(Source().pitch, 1) << "voice lines keep their pitch, slow motion or not";
    EXPECT_FALSE(Source().clip) << "played as a one-shot, not on the main voice";
    aw.w.Seconds(0.55f);
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_F(PlayerVoiceTest, ALineAskedForWhileSpeakingIsDroppedNotQueued) {
    voice->Speech(0);
    aw.w.Seconds(0.25f);
    voice->Speech(1);
    EXPECT_EQ(Heard(), "hey");
    EXPECT_EQ(out->Voices().size(), 1u);
    // 0.25 s plus 0.3 s passes the end of the 0.5 s clip, so a queued second line would be heard
    // by now.
    aw.w.Seconds(0.3f);
    EXPECT_EQ(Heard(), "") << "only the first line ran, to its end";

    // The first entry with the id speaks, never the clip it used last time.
    voice->Speech(1);
    EXPECT_EQ(Heard(), "whoaB");
    aw.w.Seconds(0.55f);
    voice->Speech(1);
    EXPECT_EQ(Heard(), "whoa");
}

TEST_F(PlayerVoiceTest, SoundOffIgnoresLinesAndStopsOneSpeaking) {
    data->soundOn = false;
    voice->Speech(0);
    EXPECT_FALSE(Source().IsPlaying());

    data->soundOn = true;
    voice->Speech(0);
    data->soundOn = false;
    // The speaking line is stopped by the per-frame update, so one frame has to run.
    aw.Frames(1);
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_F(PlayerVoiceTest, StopTalkingEndsTheLineAndUnknownIdsSayNothing) {
    voice->Speech(7);
    EXPECT_FALSE(Source().IsPlaying());
    voice->Speech(0);
    voice->StopTalking();
    EXPECT_FALSE(Source().IsPlaying());
    voice->Speech(0);
    EXPECT_TRUE(Source().IsPlaying()) << "free to speak again at once";
}

}  // namespace
}  // namespace game
