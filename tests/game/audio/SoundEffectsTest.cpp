/*
 * Checks how effect requests are shared out over a fixed pool of voices, and how entry values,
 * global settings and slow motion combine into volume and pitch. A request scans the voices from
 * the front and takes the first that is idle or already busy with the same id, and voice 0 is cut
 * off when neither exists. Tests therefore assert exact voice indexes, and the order of the
 * PlaySFX calls and the frames between them matters. Later tests cover the trigger component that
 * forwards to a player, the shipped content, and the cap on the pool size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/services/Services.h"
#include "game/audio/AudioTag.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/VoicePool.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game {
namespace {

using audiotest::AudioWorld;
using audiotest::ClipName;
using audiotest::Entry;
using engine::AudioClip;

class SoundEffectsTest : public ::testing::Test {
protected:
    // The fields are filled in the callback rather than on the returned reference because setup
    // reads them: the voice count test at the end sets _sourceCount the same way and gets a pool
    // sized from it.
    MakeNoiseZuvo& MakeNoise(std::vector<AudioClipsZuvo> list, float sfxVolume = 1) {
        return aw.Make<MakeNoiseZuvo>("Sounds", [&](MakeNoiseZuvo& m) {
            m.AudioList = std::move(list);
            m.sfxVolume = sfxVolume;
        });
    }
    // Per voice, the clip it is playing ("" when idle).
    static std::vector<std::string> Playing(const MakeNoiseZuvo& m) {
        std::vector<std::string> out;
        for (const auto& s : m._sources) out.push_back(s->IsPlaying() ? ClipName(*s) : "");
        return out;
    }
    static std::vector<int> Tags(const MakeNoiseZuvo& m) {
        std::vector<int> out;
        for (const auto& t : m._audiotagss) out.push_back(t->_id);
        return out;
    }

    AudioWorld aw;
    // The 10 s clips outlast the frames stepped in these tests, so their voices stay busy unless
    // something stops them. The 0.1 s blip is there to fall idle after a few frames.
    std::shared_ptr<AudioClip> longA = AudioClip::Make("longA", 10);
    std::shared_ptr<AudioClip> longB = AudioClip::Make("longB", 10);
    std::shared_ptr<AudioClip> blip = AudioClip::Make("blip", 0.1f);
};

TEST_F(SoundEffectsTest, PoolsAreChildVoicesAtLocalZeroInMatchingOrder) {
    aw.MakeContext();
    auto& parent = aw.w.world.CreateObject("Level");
    parent.transform().SetPosition({4, 0, 9});
    auto& noiseObj = aw.w.world.CreateObject("Sounds", &parent);
    // With the parent at (4, 0, 9) this puts the player at (5, 2, 12), away from the origin, so a
    // voice that kept a world position of zero when it was attached would fail the checks below.
    noiseObj.transform().SetLocalPosition({1, 2, 3});
    auto& noise = noiseObj.AddComponent<MakeNoiseZuvo>();
    auto& slide = aw.Make<SlideNoise>("Slide", [](SlideNoise&) {});

    ASSERT_EQ(noise._sources.size(), 10u);
    ASSERT_EQ(noise._audiotagss.size(), 10u);
    ASSERT_EQ(noiseObj.Children().size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const engine::GameObject& voice = *noiseObj.Children()[i];
        EXPECT_EQ(&noise._sources[i]->gameObject(), &voice);
        EXPECT_EQ(&noise._audiotagss[i]->gameObject(), &voice);
        EXPECT_EQ(voice.transform().LocalPosition(), engine::Vec3(0, 0, 0));
        EXPECT_EQ(voice.transform().Position(), noiseObj.transform().Position());
        // A tag of -1 marks a voice that holds no effect.
        EXPECT_EQ(noise._audiotagss[i]->_id, -1);
        EXPECT_FALSE(noise._sources[i]->IsPlaying());
    }
    EXPECT_EQ(slide._sources.size(), 3u);
    EXPECT_EQ(slide._audiotagss.size(), 3u);
}

TEST_F(SoundEffectsTest, RepeatedIdRestartsItsOwnVoiceBeforeTheFirstIdleOne) {
    aw.MakeContext();
    auto& m = MakeNoise({Entry(5, {longA}), Entry(6, {longB}), Entry(7, {blip})});

    m.PlaySFX(5);
    // Moves voice 0 away from time zero, so that a restart can be told from a clip left running.
    aw.Frames(30);
    m.PlaySFX(6);
    m.PlaySFX(5);  // voice 0 is busy with 5 and comes before the first idle voice
    EXPECT_EQ(Playing(m)[0], "longA");
    EXPECT_FLOAT_EQ(m._sources[0]->Time(), 0) << "restarted, not left running";
    EXPECT_EQ(Playing(m)[1], "longB");
    EXPECT_EQ(Playing(m)[2], "");
    const std::vector<int> tags = Tags(m);
    EXPECT_EQ((std::vector<int>{5, 6, -1}), std::vector<int>(tags.begin(), tags.begin() + 3));
}

TEST_F(SoundEffectsTest, AnIdleVoiceEarlierInTheListWinsOverTheBusyVoiceOfTheSameId) {
    aw.MakeContext();
    auto& m = MakeNoise({Entry(5, {longA}), Entry(7, {blip})});
    m.PlaySFX(7);  // voice 0, over after 0.1 s
    m.PlaySFX(5);  // voice 1
    // Long enough for the blip on voice 0 to end while voice 1 is still far from the end of its 10
    // s clip.
    aw.Frames(12);
    ASSERT_EQ(Playing(m)[0], "");
    m.PlaySFX(5);
    EXPECT_EQ(Playing(m)[0], "longA");
    EXPECT_EQ(Playing(m)[1], "longA") << "the later busy voice keeps playing";
    // A time above 0.15 s shows voice 1 was not restarted by the second request, so id 5 now
    // sounds on two voices at once.
    EXPECT_GT(m._sources[1]->Time(), 0.15f);
    EXPECT_EQ(Tags(m)[0], 5);
}

TEST_F(SoundEffectsTest, TenBusyVoicesCutOffVoiceZeroAndLeaveItsTag) {
    aw.MakeContext();
    std::vector<AudioClipsZuvo> list;
    // Ids 1 to 10 fill voices 0 to 9 exactly. Id 11 gets the other clip, so the voice it takes
    // over can be recognised by name.
    for (int id = 1; id <= 11; ++id) list.push_back(Entry(id, {id == 11 ? longB : longA}));
    auto& m = MakeNoise(list);
    for (int id = 1; id <= 10; ++id) m.PlaySFX(id);
    aw.Frames(10);

    m.PlaySFX(11);
    EXPECT_EQ(Playing(m)[0], "longB");
    EXPECT_FLOAT_EQ(m._sources[0]->Time(), 0);
    // Tag and clip disagree from here on: voice 0 plays effect 11 but is still marked as 1, so
    // code that reads tags can't assume they name the clip being heard while the pool is full.
    EXPECT_EQ(Tags(m)[0], 1) << "the tag still names the effect that was cut off";
    for (size_t i = 1; i < 10; ++i) {
        EXPECT_EQ(Playing(m)[i], "longA") << i;
        EXPECT_EQ(Tags(m)[i], static_cast<int>(i) + 1);
    }
}

TEST_F(SoundEffectsTest, EntriesSharingAnIdAllPlayAsLayers) {
    aw.MakeContext();
    auto& m = MakeNoise({Entry(9, {longA}), Entry(9, {longB})});
    m.PlaySFX(9);
    EXPECT_EQ(Playing(m)[0], "longA");
    EXPECT_EQ(Playing(m)[1], "longB");
    // Played again, each layer restarts on its own voice rather than piling up.
    aw.Frames(5);
    // Both voices now carry tag 9, so the tag alone does not tell the layers apart. The longB
    // layer has to come back to voice 1 even though voice 0 is earlier and has the same id, or it
    // would cut off longA.
    m.PlaySFX(9);
    EXPECT_EQ(Playing(m)[0], "longA");
    EXPECT_EQ(Playing(m)[1], "longB");
    EXPECT_EQ(Playing(m)[2], "");
}

TEST_F(SoundEffectsTest, IdZeroUnknownIdsAndSoundOffPlayNothing) {
    GameDatas& data = aw.MakeContext();
    auto& m = MakeNoise({Entry(0, {longA}), Entry(3, {longA})});
    // Id 0 has an entry with a clip here and still plays nothing, so for effects it means "no
    // sound". PlayerVoice differs: there 0 is an ordinary line.
    m.PlaySFX(0);
    m.PlaySFX(42);
    data.soundOn = false;
    m.PlaySFX(3);
    for (const std::string& clip : Playing(m)) EXPECT_EQ(clip, "");
    // A refused request must also leave the tags alone, or an idle voice would claim an effect
    // that never played.
    EXPECT_EQ(Tags(m), std::vector<int>(10, -1));
}

TEST_F(SoundEffectsTest, SoundOffStopsVoicesOnTheNextFrame) {
    GameDatas& data = aw.MakeContext();
    auto& m = MakeNoise({Entry(3, {longA}), Entry(4, {longB})});
    m.PlaySFX(3);
    m.PlaySFX(4);
    data.soundOn = false;
    EXPECT_EQ(Playing(m)[0], "longA") << "nothing stops before the frame";
    // The setting is acted on in the frame update, which stops every voice, not just the first.
    aw.Frames(1);
    for (const std::string& clip : Playing(m)) EXPECT_EQ(clip, "");

    data.soundOn = true;
    m.PlaySFX(3);
    EXPECT_EQ(Playing(m)[0], "longA");
}

TEST_F(SoundEffectsTest, IdleVoicesForgetTheirIdEveryFrame) {
    aw.MakeContext();
    auto& m = MakeNoise({Entry(7, {blip}), Entry(5, {longA})});
    m.PlaySFX(7);
    m.PlaySFX(5);
    aw.Frames(1);
    EXPECT_EQ(Tags(m)[0], 7);
    // Eleven frames in all outlast the 0.1 s blip. Voice 0 then drops back to -1, while voice 1
    // keeps its id because it is still playing.
    aw.Frames(10);
    EXPECT_EQ(Tags(m)[0], -1);
    EXPECT_EQ(Tags(m)[1], 5);
}

TEST_F(SoundEffectsTest, VolumeAndPitchFollowEntrySettingsAndSlowMotion) {
    // Volume is the product of the entry, player and settings volumes: 0.8 * 0.5 * 0.5 gives 0.2
    // in the second row. Pitch is first replaced by 1 if it is below 0.1 and only then halved for
    // slow motion, so 0 becomes 1 and then 0.5. In the other order the outcome would be 0 or 1.
    struct Case {
        float entryVolume, sfxVolume, fxSetting, entryPitch;
        bool slowMotion, loop;
        float volume, pitch;
    } cases[] = {
        {1, 1, 1, 1, false, false, 1, 1},          {0.8f, 0.5f, 0.5f, 1.2f, false, true, 0.2f, 1.2f},
        {1, 1, 1, 0.05f, false, false, 1, 1},    // below 0.1 plays at 1
        {1, 1, 1, 0, true, false, 1, 0.5f},      // ... and is halved under slow motion
        {1, 1, 1, 0.1f, false, false, 1, 0.1f},  // 0.1 itself is kept
        {0.6f, 1, 0, 1.5f, true, false, 0, 0.75f},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps voice 0 idle at the start, so the effect under test
        // lands there and no earlier setting leaks in.
        AudioWorld w;
        GameDatas& data = w.MakeContext();
        data.soundFXVolume = c.fxSetting;
        w.context->slowMotionEffect = c.slowMotion;
        auto& m = w.Make<MakeNoiseZuvo>("Sounds", [&](MakeNoiseZuvo& n) {
            n.AudioList = {Entry(3, {longA}, c.entryVolume, c.entryPitch, c.loop)};
            n.sfxVolume = c.sfxVolume;
        });
        m.PlaySFX(3);
        const engine::AudioSource& s = *m._sources[0];
        EXPECT_FLOAT_EQ(s.volume, c.volume) << c.entryVolume << " " << c.sfxVolume << " " << c.fxSetting;
        EXPECT_FLOAT_EQ(s.pitch, c.pitch) << c.entryPitch << " slow " << c.slowMotion;
        EXPECT_EQ(s.loop, c.loop);
    }
}

TEST_F(SoundEffectsTest, TwoClipsAlternateAndOneClipAlwaysPlays) {
    aw.MakeContext();
    auto& m = MakeNoise({Entry(1, {longA, longB}), Entry(2, {blip})});
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        // No frames run between plays, so the 10 s clip is still busy and each request restarts
        // voice 0. That is why the loop only has to look at that voice.
        m.PlaySFX(1);
        const std::string now = ClipName(*m._sources[0]);
        EXPECT_NE(now, last) << "play " << i;
        // lastPlayed is an index into the entry's clip list, and it has to be updated on each play
        // for the no-repeat rule to work.
        EXPECT_EQ(m.AudioList[0].clip[static_cast<size_t>(m.AudioList[0].lastPlayed)]->name, now);
        seen.insert(now);
        last = now;
    }
    EXPECT_EQ(seen.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        m.PlaySFX(2);
        // Voice 0 is still busy with id 1, so id 2 settles on voice 1. An entry with a single clip
        // has to be exempt from the no-repeat rule, or it would fall silent after its first play.
        EXPECT_EQ(ClipName(*m._sources[1]), "blip");
    }
}

TEST_F(SoundEffectsTest, ThreeClipsNeverRepeatAndStillReachEveryClip) {
    aw.MakeContext();
    auto c = AudioClip::Make("longC", 10);
    auto& m = MakeNoise({Entry(1, {longA, longB, c})});
    std::string last;
    std::set<std::string> seen;
    // Avoiding repeats could also be met by swapping between two clips forever. If each play picks
    // evenly from the other two, 60 plays make missing the third practically impossible.
    for (int i = 0; i < 60; ++i) {
        m.PlaySFX(1);
        const std::string now = ClipName(*m._sources[0]);
        EXPECT_NE(now, last);
        seen.insert(now);
        last = now;
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoundEffectsTest, StopAllSoundsSilencesEveryVoice) {
    aw.MakeContext();
    // The first entry loops and would not end by itself, so its silence has to come from the stop
    // call.
    auto& m = MakeNoise({Entry(1, {longA}, 1, 1, true), Entry(2, {longB})});
    m.PlaySFX(1);
    m.PlaySFX(2);
    m.StopAllSounds();
    for (const std::string& clip : Playing(m)) EXPECT_EQ(clip, "");
}

TEST_F(SoundEffectsTest, WithoutAContextEverythingPlaysAtFullSettings) {
    auto& m = MakeNoise({Entry(3, {longA}, 0.5f)}, 0.8f);
    m.PlaySFX(3);
    // Steps the frame update without a context as well, which must neither fail nor stop the
    // voice. The expected volume is 0.5 * 0.8 = 0.4, with the missing setting counted as 1.
    aw.Frames(1);
    EXPECT_EQ(Playing(m)[0], "longA");
    EXPECT_FLOAT_EQ(m._sources[0]->volume, 0.4f);
    EXPECT_FLOAT_EQ(m._sources[0]->pitch, 1);
}

TEST_F(SoundEffectsTest, AContextMadeAfterThePlayerIsStillObeyed) {
    // The player is made first on purpose: it has to look for the context again later, rather than
    // settle for having found none during its own setup.
    auto& m = MakeNoise({Entry(3, {longA})});
    GameDatas& data = aw.MakeContext();
    data.soundOn = false;
    m.PlaySFX(3);
    EXPECT_EQ(Playing(m)[0], "");
}

TEST_F(SoundEffectsTest, SlideNoiseUsesItsOwnThreeVoices) {
    aw.MakeContext();
    auto& slide = aw.Make<SlideNoise>("Slide", [&](SlideNoise& s) { s.AudioList = {Entry(1, {longA})}; });
    slide.PlaySFX(1);
    // The same id restarts voice 0 instead of taking voice 1, the same rule as in the larger pool.
    slide.PlaySFX(1);
    EXPECT_TRUE(slide._sources[0]->IsPlaying());
    EXPECT_FALSE(slide._sources[1]->IsPlaying());
    EXPECT_EQ(slide._audiotagss[0]->_id, 1);
    slide.StopAllSounds();
    EXPECT_FALSE(slide._sources[0]->IsPlaying());
}

TEST_F(SoundEffectsTest, PlaySoundUsesTheGivenPlayerOrFindsTheScenesOne) {
    aw.MakeContext();
    auto& found = MakeNoise({Entry(4, {longA})});
    // Both players know id 4 but with different clips, so the clip heard tells which one was used.
    // The lookup is expected to return the one created first.
    auto& given = MakeNoise({Entry(4, {longB})});
    auto& ps = aw.Make<PlaySound>("Trigger", [](PlaySound&) {});

    ps.PlayMySound();  // soundInd 0: nothing, and nothing is looked up
    EXPECT_FALSE(ps.makeNoise);
    ps.PlaySoundFX(4);
    EXPECT_EQ(ps.makeNoise.Get(), &found);
    EXPECT_EQ(Playing(found)[0], "longA");

    // An explicit player replaces the one already found and remembered by the earlier call.
    ps.SetupP(&given);
    ps.soundInd = 4;
    ps.PlayMySound();
    EXPECT_EQ(Playing(given)[0], "longB");
}

// The shipped sound players: every effect, slide and voice id has loadable clips, and the voices
// come from the "AudioSource" template.
TEST(SoundContent, TheSoundPlayersTemplateCoversEveryId) {
    test::TestWorld tw([] {
        engine::WorldConfig c;
        c.contentRoot = ZUVO_TEST_CONTENT;
        return c;
    }());
    ASSERT_TRUE(tw.world.assets().Open());
    engine::GameObject* sounds = tw.world.assets().InstantiateTemplate("Audio/Sounds");
    ASSERT_NE(sounds, nullptr);
    auto* noise = sounds->GetComponentInChildren<MakeNoiseZuvo>();
    auto* slide = sounds->GetComponentInChildren<SlideNoise>();
    auto* voice = sounds->GetComponentInChildren<PlayerVoice>();
    auto* music = sounds->GetComponentInChildren<GiveMeTheMusic>();
    ASSERT_TRUE(noise && slide && voice && music);

    auto covers = [](const std::vector<AudioClipsZuvo>& list, std::vector<int> ids) {
        for (int id : ids) {
            bool found = false;
            for (const auto& e : list) {
                // The scan goes on after a match because several entries may share an id as
                // layers, and the clips of each one have to be usable.
                if (e.id != id) continue;
                found = !e.clip.empty();
                for (const auto& c : e.clip) EXPECT_TRUE(c && c->length > 0) << "id " << id;
            }
            EXPECT_TRUE(found) << "id " << id;
        }
    };
    covers(noise->AudioList, {3, 4, 11, 18, 26, 35, 43, 50, 53, 65, 67, 101, 102, 104});
    covers(slide->AudioList, {1});
    covers(voice->AudioList, {0, 1, 2, 3});
    ASSERT_GE(music->stageMusics.size(), 3u);
    for (const auto& track : music->stageMusics) {
        ASSERT_TRUE(track.music.clip);
        EXPECT_GE(track.music.clip->length, 8.0f) << track.name;
        EXPECT_LE(track.music.clip->length, 20.0f) << track.name;
    }

    ASSERT_EQ(noise->_sources.size(), 10u);
    EXPECT_FALSE(noise->_sources[0]->playOnAwake);
    EXPECT_TRUE(music->audioSource->loop);
    // Nothing has played yet, so the first request must land on voice 0.
    noise->PlaySFX(67);
    EXPECT_TRUE(noise->_sources[0]->IsPlaying());
    music->PlayMusic(2);
    EXPECT_TRUE(music->audioSource->IsPlaying());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(SoundEffectsVoices, AMistypedVoiceCountIsCappedAndLogged) {
    audiotest::AudioWorld w;
    w.MakeContext();
    // The count is cut to kMaxVoices before the pool is built, while the log message keeps the
    // number that was asked for, so the bad value can be found in the content.
    auto& m = w.Make<MakeNoiseZuvo>("Sounds", [](MakeNoiseZuvo& n) { n._sourceCount = 100000000; });
    EXPECT_EQ(m._sources.size(), static_cast<size_t>(kMaxVoices));
    EXPECT_TRUE(w.w.world.services().log().Contains("100000000 voices asked for"));
}

}  // namespace
}  // namespace game
