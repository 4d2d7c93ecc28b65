// Every level of the level order plays music: once the bot has set off, the scene's music player
// plays the track its stage names. Each case records the track it heard ("track"), so the test
// listing says which track each level starts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/bot/Bot.h"
#include "game/level/LevelManagerSimple.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/ShippedLevelWorld.h"
#include "tests/support/TestWorld.h"

namespace {

// Long enough for the slowest start: a runner's first drag and its way to the start trigger.
constexpr double kMusicWithin = 8;

class LevelMusic : public testing::TestWithParam<int> {};

TEST_P(LevelMusic, TheStagesTrackPlaysSoonAfterTheStart) {
    test::ShippedLevelWorld shipped;
    engine::World& world = shipped.world;
    ASSERT_EQ(shipped.Start(GetParam()), "");
    world.input().SetSource(std::make_unique<game::bot::Bot>(game::bot::BotMode::Win, nullptr));
    world.Step(test::kFrame);

    auto* music = world.FindFirst<game::GiveMeTheMusic>(true);
    auto* level = world.FindFirst<game::LevelManagerSimple>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(level, nullptr);
    const game::StageZuvo* stage = level->CurrentStage();
    ASSERT_NE(stage, nullptr);
    const int wanted = stage->musicType;
    ASSERT_GE(wanted, 0);
    ASSERT_LT(wanted, static_cast<int>(music->stageMusics.size()));

    auto playing = [&] { return music->audioSource && music->audioSource->IsPlaying(); };
    while (!playing() && !world.runRecord().levelEnded && world.time().GameTime() < kMusicWithin)
        world.Step(test::kFrame);
    ASSERT_TRUE(playing()) << world.runRecord().levelAsset << " is silent " << world.time().GameTime()
                           << " s into play";
    EXPECT_EQ(music->audioSource->clip, music->stageMusics[static_cast<size_t>(wanted)].music.clip)
        << world.runRecord().levelAsset;
    EXPECT_FALSE(music->musicEnd);
    RecordProperty("track", music->stageMusics[static_cast<size_t>(wanted)].name);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelMusic, testing::ValuesIn([] {
                             std::vector<int> places;
                             for (size_t i = 1; i <= test::ShippedLevelOrder().size(); ++i)
                                 places.push_back(static_cast<int>(i));
                             return places;
                         }()),
                         [](const auto& info) {
                             const std::vector<int> order = test::ShippedLevelOrder();
                             return "Place" + std::to_string(info.param) + "_Lv" +
                                    std::to_string(order[static_cast<size_t>(info.param - 1)]);
                         });

}  // namespace
