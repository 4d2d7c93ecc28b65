/*
 * Checks the music player against a world stepped frame by frame: which track its one voice plays,
 * how loud, at what pitch and from which position. The expected volume is the track's own volume
 * times the player's setting, and drops to zero while music is switched off. Tests change the
 * settings or the context directly and then run a frame, since the component picks such changes up
 * in its update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/GiveMeTheMusic.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game {
namespace {

using audiotest::AudioWorld;
using audiotest::ClipName;
using engine::AudioClip;

stageMusic Track(const char* name, std::shared_ptr<AudioClip> clip, float volume) {
    stageMusic t;
    t.name = name;
    t.music.clip = std::move(clip);
    t.music.volume = volume;
    return t;
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = &aw.MakeContext();
        // Half volume gives products that differ from both factors: 0.8 x 0.5 = 0.4 for calm and
        // 0.6 x 0.5 = 0.3 for drive.
        data->musicVolume = 0.5f;
        music = &aw.Make<GiveMeTheMusic>("Music", [&](GiveMeTheMusic& m) {
            m.stageMusics = {Track("calm", calm, 0.8f), Track("drive", drive, 0.6f)};
        });
    }
    // Valid only once the component has made its audioSource, which the first test asserts before
    // calling this.
    engine::AudioSource& Voice() { return *music->audioSource; }

    AudioWorld aw;
    GameDatas* data = nullptr;
    GiveMeTheMusic* music = nullptr;
    std::shared_ptr<AudioClip> calm = AudioClip::Make("calm", 12);
    std::shared_ptr<AudioClip> drive = AudioClip::Make("drive", 12);
};

TEST_F(MusicTest, OneLoopingVoiceChildMadeOnCreation) {
    ASSERT_TRUE(music->audioSource);
    EXPECT_TRUE(Voice().loop);
    EXPECT_EQ(Voice().gameObject().Parent(), &music->gameObject());
    EXPECT_FALSE(Voice().IsPlaying());
}

TEST_F(MusicTest, PlayMusicStartsTheTrackAtItsVolumeTimesTheSetting) {
    music->PlayMusic(1);
    EXPECT_TRUE(Voice().IsPlaying());
    EXPECT_EQ(ClipName(Voice()), "drive");
    EXPECT_EQ(music->stageMusicIndGlobal, 1);
    EXPECT_FLOAT_EQ(music->currentVolume, 0.3f);
    // Checked before and after a frame: PlayMusic has to set the volume itself, and the update
    // that follows must arrive at the same value.
    EXPECT_FLOAT_EQ(Voice().volume, 0.3f);
    aw.Frames(1);
    EXPECT_FLOAT_EQ(Voice().volume, 0.3f);
}

TEST_F(MusicTest, TheSameTrackContinuesAcrossStagesAndRestartsAfterEndMusic) {
    music->PlayMusic(0);
    aw.Frames(60);
    const float before = Voice().Time();
    ASSERT_GT(before, 0.9f);

    music->PlayMusic(0);  // next stage, same track
    EXPECT_FLOAT_EQ(Voice().Time(), before);

    music->EndMusic();
    // One frame of fading takes the volume below 0.4, so the full volume check further down can
    // tell a reset from a leftover.
    aw.Frames(1);
    music->PlayMusic(0);
    EXPECT_FALSE(music->musicEnd);
    EXPECT_FLOAT_EQ(Voice().Time(), 0) << "restarted from the beginning";
    EXPECT_FLOAT_EQ(Voice().volume, 0.4f) << "back at full volume, not the faded one";

    aw.Frames(30);
    music->PlayMusic(1);  // another track replaces it
    EXPECT_EQ(ClipName(Voice()), "drive");
    EXPECT_FLOAT_EQ(Voice().Time(), 0);
}

TEST_F(MusicTest, MusicOffSilencesButKeepsRunningAndOnResumesAtFullVolume) {
    music->PlayMusic(0);
    aw.Frames(10);
    data->music = false;
    aw.Frames(60);
    EXPECT_FLOAT_EQ(Voice().volume, 0);
    EXPECT_TRUE(Voice().IsPlaying());
    const float t = Voice().Time();
    // At about 60 frames a second, 10 + 60 frames come to roughly 1.17 s; a clock that stopped
    // with the switch would show about 0.17 s.
    EXPECT_GT(t, 1.1f) << "the track kept its clock while silent";

    data->music = true;
    aw.Frames(1);
    EXPECT_FLOAT_EQ(Voice().volume, 0.4f);
    EXPECT_GT(Voice().Time(), t);
}

TEST_F(MusicTest, StartingWhileMusicIsOffIsSilentFromTheFirstFrame) {
    data->music = false;
    music->PlayMusic(0);
    EXPECT_TRUE(Voice().IsPlaying());
    // No frame has run yet, so PlayMusic itself must have taken the switch into account.
    EXPECT_FLOAT_EQ(Voice().volume, 0);
}

TEST_F(MusicTest, TheVolumeSliderActsOnTheNextFrame) {
    music->PlayMusic(0);
    data->musicVolume = 1;
    aw.Frames(1);
    EXPECT_FLOAT_EQ(music->currentVolume, 0.8f);
    EXPECT_FLOAT_EQ(Voice().volume, 0.8f);
}

TEST_F(MusicTest, EndMusicFadesByFrameTimeTimesPointThreeFive) {
    music->PlayMusic(0);
    aw.Frames(1);
    music->EndMusic();
    float expected = 0.4f;
    for (int i = 0; i < 3; ++i) {
        aw.Frames(1);
        // Each frame removes a share of what is left, so the volume shrinks towards zero without
        // reaching it. At a rate of 0.35, ten seconds leave about e^-3.5 = 0.03 of it, under the
        // 0.05 bound below.
        expected -= expected * test::kFrame * GiveMeTheMusic::kFadeRate;
        EXPECT_NEAR(Voice().volume, expected, 1e-6f) << "frame " << i;
    }
    aw.w.Seconds(10);
    EXPECT_LT(Voice().volume, 0.4f * 0.05f);
    EXPECT_GT(Voice().volume, 0);
    EXPECT_TRUE(Voice().IsPlaying()) << "the fade does not stop the track";

    // Frozen game time (pause menu) freezes the fade too.
    aw.w.world.time().SetTimeScale(0);
    const float held = Voice().volume;
    aw.Frames(30);
    EXPECT_FLOAT_EQ(Voice().volume, held);
}

TEST_F(MusicTest, SlowMotionHalvesThePitchWhileItLasts) {
    music->PlayMusic(0);
    aw.context->slowMotionEffect = true;
    aw.Frames(1);
    EXPECT_FLOAT_EQ(Voice().pitch, 0.5f);
    aw.context->slowMotionEffect = false;
    aw.Frames(1);
    EXPECT_FLOAT_EQ(Voice().pitch, 1);
}

TEST_F(MusicTest, AnIndexOutsideTheTrackListChangesNothing) {
    music->PlayMusic(1);
    // With two tracks, 5 lies past the end and -1 before the start; having track 1 playing first
    // makes a wrongful change visible.
    music->PlayMusic(5);
    music->PlayMusic(-1);
    EXPECT_EQ(music->stageMusicIndGlobal, 1);
    EXPECT_EQ(ClipName(Voice()), "drive");
    aw.Frames(1);
    EXPECT_FLOAT_EQ(Voice().volume, 0.3f);
}

}  // namespace
}  // namespace game
