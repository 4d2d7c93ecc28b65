/*
 * Tests the AudioSource component in a World whose mixer reports to a recording output. Tests set
 * public fields on a source, call Play, PlayOneShot, Pause or Stop, step the world at 60 frames a
 * second and then check both the source's own answers and the voices the output holds. Field
 * changes made during playback reach those voices on the next world step. Later tests cover the
 * component's life: enabling, disabling, destruction and the teardown of the whole world must
 * leave no voice behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { world.audio().SetOutput(out); }

    // A source that does not start by itself.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        auto& go = world.CreateObject(name);
        auto& src = go.AddComponent<AudioSource>();
        src.playOnAwake = false;
        src.clip = std::move(clip);
        return src;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // The only voice the output is playing.
    const RecordingAudioOutput::VoiceState& OnlyVoice() {
        EXPECT_EQ(out->Voices().size(), 1u);
        return out->Voices().begin()->second;
    }

    World world;
    std::shared_ptr<RecordingAudioOutput> out = std::make_shared<RecordingAudioOutput>();
    std::shared_ptr<AudioClip> second = AudioClip::Make("second", 1.0f);
    std::shared_ptr<AudioClip> blip = AudioClip::Make("blip", 0.25f);
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthAndTimeFollows) {
    auto& src = MakeSource(second);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(OnlyVoice().clip, "second");
    Frames(30);
    EXPECT_NEAR(src.Time(), 0.5f, 1e-4f);
    // 30 + 29 = 59 frames leave the one-second clip just short of its end, and the next frame
    // finishes it.
    Frames(29);
    EXPECT_TRUE(src.IsPlaying());
    Frames(1);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_FLOAT_EQ(src.Time(), 0);
    EXPECT_TRUE(out->Voices().empty());

    // Play again restarts from the beginning; so does Play while playing.
    src.Play();
    Frames(15);
    // The old voice is replaced, not joined by a second one, so the output still holds one.
    src.Play();
    EXPECT_FLOAT_EQ(src.Time(), 0);
    EXPECT_EQ(out->Voices().size(), 1u);
}

TEST_F(AudioSourceTest, PitchSetsSpeedEvenWhenChangedWhilePlaying) {
    auto& src = MakeSource(second);
    src.pitch = 2;
    src.Play();
    Frames(29);
    EXPECT_TRUE(src.IsPlaying());
    Frames(1);
    EXPECT_FALSE(src.IsPlaying()) << "pitch 2 halves the length";

    src.pitch = 1;
    src.Play();
    Frames(30);  // half way
    // Half a second of clip is left, and at half speed it takes 60 more frames.
    src.pitch = 0.5f;
    Frames(59);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_FLOAT_EQ(OnlyVoice().params.pitch, 0.5f);
    Frames(1);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    auto& src = MakeSource(blip);
    src.loop = true;
    src.Play();
    // Ten seconds, or 40 passes of the quarter-second clip.
    Frames(600);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_TRUE(OnlyVoice().params.loop);
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(out->Voices().empty());
    src.Stop();  // stopping a silent source is harmless
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotFreezeSound) {
    auto& src = MakeSource(second);
    src.Play();
    // Sound runs on unscaled time, so the clip still ends after 60 frames although game time
    // stands still.
    world.time().SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainVoiceAlone) {
    auto& src = MakeSource(second);
    src.volume = 0.5f;
    src.Play();
    src.PlayOneShot(blip, 0.5f);
    // Six frames are 0.1 s, less than the blip's 0.25 s, so the first one-shot still sounds when
    // the second starts.
    Frames(6);
    src.PlayOneShot(blip);
    EXPECT_EQ(out->Voices().size(), 3u);
    EXPECT_NEAR(src.Time(), 0.1f, 1e-4f) << "one-shots do not restart the main voice";

    std::vector<float> gains;  // in start order: voice ids only grow
    for (const auto& [id, v] : out->Voices()) gains.push_back(v.params.gain);
    EXPECT_FLOAT_EQ(gains[0], 0.5f);   // main
    // 0.5 * 0.5; the one-shot after it uses the default scale and gets the plain volume.
    EXPECT_FLOAT_EQ(gains[1], 0.25f);  // volume * scale
    EXPECT_FLOAT_EQ(gains[2], 0.5f);

    // The main voice may end before its one-shots; the source still plays.
    auto& shots = MakeSource(nullptr, "Shots");
    shots.PlayOneShot(blip);
    shots.Play();  // no clip: nothing happens to the one-shot
    EXPECT_TRUE(shots.IsPlaying());
    // 15 frames are exactly the blip's length, so the source goes silent with its only one-shot.
    Frames(15);
    EXPECT_FALSE(shots.IsPlaying());

    // Stop ends one-shots too.
    src.Stop();
    EXPECT_TRUE(out->Voices().empty());
}

TEST_F(AudioSourceTest, VolumeMuteAndGlobalVolumeReachTheOutputAsGain) {
    auto& src = MakeSource(second);
    src.volume = 0.6f;
    src.Play();
    src.PlayOneShot(blip, 2);
    // The main voice was started first and so has the lower id, which puts it first in the
    // output's ordered voices.
    VoiceId main = out->Voices().begin()->first;
    VoiceId shot = std::next(out->Voices().begin())->first;
    EXPECT_FLOAT_EQ(out->HeardGain(main), 0.6f);
    // 0.6 * 2: a one-shot's scale may lift its gain above 1.
    EXPECT_FLOAT_EQ(out->HeardGain(shot), 1.2f);

    // Heard gain is clamped volume * one-shot scale * global volume, or 0 when muted. In the
    // second row the one-shot gives 0.3 * 2 * 0.5 = 0.3.
    struct Step {
        float volume;
        bool mute;
        float global;
        float heardMain, heardShot;
    } steps[] = {
        {0.3f, false, 1, 0.3f, 0.6f},
        {0.3f, false, 0.5f, 0.15f, 0.3f},
        {0.3f, true, 0.5f, 0, 0},
        {2.0f, false, 1, 1, 2},  // volume clamps to 1; the one-shot scale still applies
    };
    for (const auto& s : steps) {
        src.volume = s.volume;
        src.mute = s.mute;
        world.audio().SetGlobalVolume(s.global);
        // A step is needed to pass the changed fields on. It is kept tiny so that four of them use
        // only 4 ms of the 0.25 s blip.
        world.Step(0.001f);
        EXPECT_FLOAT_EQ(out->HeardGain(main), s.heardMain) << s.volume << " " << s.mute << " " << s.global;
        EXPECT_FLOAT_EQ(out->HeardGain(shot), s.heardShot);
    }
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoice) {
    auto& src = MakeSource(second);
    src.Play();
    src.PlayOneShot(blip);
    Frames(6);
    src.Pause();
    EXPECT_TRUE(src.IsPaused());
    EXPECT_FALSE(src.IsPlaying());
    // Two seconds would finish both clips if the pause did not hold them.
    Frames(120);
    for (const auto& [id, v] : out->Voices()) EXPECT_TRUE(v.paused);
    EXPECT_EQ(out->Voices().size(), 2u);
    src.UnPause();
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_NEAR(src.Time(), 0.1f, 1e-4f);
    // 6 frames before the pause and 54 after it make the full 60, so the held time was not
    // counted.
    Frames(54);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeOnlyOnTheFirstEnable) {
    auto& go = world.CreateObject("Music");
    // The object is inactive before the component is added, which puts off the first enable until
    // clip and loop are set.
    go.SetActive(false);
    auto& src = go.AddComponent<AudioSource>();
    src.clip = second;
    src.loop = true;
    EXPECT_FALSE(src.IsPlaying()) << "not yet enabled";
    // No frame is stepped in this test, so the sound has to start within SetActive itself.
    go.SetActive(true);
    EXPECT_TRUE(src.IsPlaying());
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(src.IsPlaying()) << "deactivating stopped it and it does not start again";
}

TEST_F(AudioSourceTest, DisablingStopsAndDisabledSourcesStaySilent) {
    auto& src = MakeSource(second);
    // A looping voice cannot run out, so silence afterwards must come from the disabling.
    src.loop = true;
    src.Play();
    src.PlayOneShot(blip);
    src.SetEnabled(false);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(out->Voices().empty());
    // Play and PlayOneShot on a disabled source are ignored, not kept for later, as the check
    // after enabling shows.
    src.Play();
    src.PlayOneShot(blip);
    EXPECT_TRUE(out->Voices().empty());
    src.SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(src.IsPlaying()) << "enabling again does not resume";
    src.Play();
    EXPECT_TRUE(src.IsPlaying());

    // Deactivating the object must silence its sources just as disabling the component does.
    src.gameObject().SetActive(false);
    EXPECT_TRUE(out->Voices().empty());
}

TEST_F(AudioSourceTest, DestroyedSourceEndsItsVoices) {
    auto& keep = MakeSource(second, "Keep");
    keep.loop = true;
    keep.Play();
    auto& doomed = MakeSource(second, "Doomed");
    doomed.loop = true;
    doomed.Play();
    doomed.PlayOneShot(blip);
    world.Destroy(doomed.gameObject());
    // Two frames are far less than the 0.25 s blip, so the voices are gone because of the
    // destruction and not because they ended.
    Frames(2);
    EXPECT_EQ(world.audio().ActiveVoiceCount(), 1u);
    EXPECT_EQ(OnlyVoice().clip, "second");

    // Removing only the component does the same.
    world.Destroy(keep);
    Frames(1);
    EXPECT_EQ(world.audio().ActiveVoiceCount(), 0u);
    EXPECT_FALSE(out->SawUnknownVoice());
}

TEST_F(AudioSourceTest, WorldTeardownWithPlayingSourcesIsClean) {
    // Declared outside the inner scope so that it outlives the world and can still be asked what
    // it was told during teardown.
    auto recorder = std::make_shared<RecordingAudioOutput>();
    {
        World scoped;
        scoped.audio().SetOutput(recorder);
        auto& src = scoped.CreateObject("A").AddComponent<AudioSource>();
        src.clip = second;
        src.loop = true;
        src.Play();
        src.PlayOneShot(blip);
        EXPECT_EQ(recorder->Voices().size(), 2u);
    }
    EXPECT_TRUE(recorder->Voices().empty());
    EXPECT_FALSE(recorder->SawUnknownVoice());
}

TEST_F(AudioSourceTest, ContentCanSetFieldsAndCallMethodsByName) {
    const TypeInfo* type = TypeRegistry::Get().Find("AudioSource");
    ASSERT_TRUE(type);
    // Content refers to these fields by name, so renaming one breaks saved content as well as this
    // test.
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute"})
        EXPECT_TRUE(type->FindField(field)) << field;
    EXPECT_EQ(type->FindField("clip")->kind, FieldKind::AssetRef);
    EXPECT_EQ(type->FindField("clip")->typeName, "AudioClip");

    auto& src = MakeSource(blip);
    // InvokeMethod looks the method up by its registered name. Its result is asserted first, so an
    // unknown name fails here and not in the state check after it.
    ASSERT_TRUE(InvokeMethod(src, "Play"));
    EXPECT_TRUE(src.IsPlaying());
    ASSERT_TRUE(InvokeMethod(src, "Pause"));
    EXPECT_TRUE(src.IsPaused());
    ASSERT_TRUE(InvokeMethod(src, "UnPause"));
    EXPECT_TRUE(src.IsPlaying());
    ASSERT_TRUE(InvokeMethod(src, "Stop"));
    EXPECT_FALSE(src.IsPlaying());
}

}  // namespace
}  // namespace engine
