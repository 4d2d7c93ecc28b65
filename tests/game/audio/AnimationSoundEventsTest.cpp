/*
 * Fires animation events by calling them directly on a component, then checks what it looked up
 * and which sound came out. The fixture builds a world with a recording output, a game context, a
 * voice, a noise maker, a manager and a runner. It leaves the event component's references unset,
 * so a reference found afterwards came from the event call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "game/audio/AnimationSoundEvents.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "game/audio/PlayerVoice.h"
#include "game/level/GameManager.h"
#include "game/player/ZuvoPlayerController.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game {
namespace {

using audiotest::AudioWorld;
using audiotest::Entry;

class AnimationSoundEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        aw.w.world.audio().SetOutput(out);
        aw.MakeContext();
        voice = &aw.Make<PlayerVoice>("Voice", [&](PlayerVoice& v) {
            // Id 3 sits at index 1, so a lookup by position instead of id would not reach "oof".
            v.AudioList = {Entry(0, {hey}), Entry(3, {oof})};
        });
        noise = &aw.Make<MakeNoiseZuvo>("Sounds", [](MakeNoiseZuvo&) {});
        // Kept inactive: only the references matter here, not the level start-up.
        auto& managerObj = aw.w.world.CreateObject("GameManager");
        managerObj.SetActive(false);
        manager = &managerObj.AddComponent<GameManager>();
        manager->_PlayerVoice = voice;
        auto& runner = aw.w.world.CreateObject("Runner");
        runner.SetActive(false);
        player = &runner.AddComponent<ZuvoPlayerController>();
        events = &runner.AddComponent<AnimationSoundEvents>();
    }

    // The world owns the components behind the raw pointers below, so they are good only while it
    // lives and, for manager, until a test destroys it.
    AudioWorld aw;
    std::shared_ptr<engine::RecordingAudioOutput> out = std::make_shared<engine::RecordingAudioOutput>();
    std::shared_ptr<engine::AudioClip> hey = engine::AudioClip::Make("hey", 0.5f);
    std::shared_ptr<engine::AudioClip> oof = engine::AudioClip::Make("oof", 0.5f);
    PlayerVoice* voice = nullptr;
    MakeNoiseZuvo* noise = nullptr;
    GameManager* manager = nullptr;
    ZuvoPlayerController* player = nullptr;
    AnimationSoundEvents* events = nullptr;
};

TEST_F(AnimationSoundEventsTest, DropFindsItsCollaboratorsAndSpeaksLineThree) {
    events->Drop();
    EXPECT_EQ(events->_gameManager.Get(), manager);
    EXPECT_EQ(events->_makeNoise.Get(), noise);
    EXPECT_EQ(events->_zuvoPlayerController.Get(), player);
    ASSERT_EQ(out->Voices().size(), 1u);
    EXPECT_EQ(out->Voices().begin()->second.clip, "oof");
}

TEST_F(AnimationSoundEventsTest, FootstepsAreSilent) {
    events->FootStep();
    // Finding the manager shows that the event did its lookup, so the silence is not that of a
    // call that did nothing.
    EXPECT_EQ(events->_gameManager.Get(), manager);
    EXPECT_TRUE(out->Voices().empty());
}

TEST_F(AnimationSoundEventsTest, WithoutAManagerDropIsHarmless) {
    manager->gameObject().world().Destroy(manager->gameObject());
    // Lets a frame pass so the destruction has taken effect before the event looks for a manager.
    aw.Frames(1);
    events->Drop();
    EXPECT_FALSE(events->_gameManager);
    EXPECT_FALSE(voice->_source->IsPlaying());
}

}  // namespace
}  // namespace game
