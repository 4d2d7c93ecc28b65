// The run statistics of a level are taken when its end screen opens, from the game manager and
// every live statistics source, and a scene reload starts the next level's record.

#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "game/level/GameManager.h"
#include "game/level/RunStats.h"
#include "game/level/RunStatsCollector.h"
#include "tests/support/TestWorld.h"

namespace {

// A mechanic's counter, as a component that owns one would report it.
class ChainCounter : public engine::Component, public game::RunStatsSource {
public:
    int chainLength = 0;
    void WriteRunStats(nlohmann::json& run) const override { run["chainLength"] = chainLength; }
};

struct StatsWorld {
    StatsWorld() {
        engine::GameObject& level = tw.world.CreateObject("Level");
        // Inactive while added, so no level start-up runs.
        level.SetActive(false);
        manager = &level.AddComponent<game::GameManager>();
        manager->SetEnabled(false);
        level.SetActive(true);
        counter = &level.AddComponent<ChainCounter>();
        tw.world.runRecord().level = "4";
        tw.world.runRecord().levelAsset = "Levels/Lv9";
        stats = &game::RunStatsCollector::Of(tw.world);
        tw.Frames(1);
    }
    void End(const char* outcome, const char* cause) {
        manager->NoteEndCause(cause);
        manager->levelFinished = true;
        tw.world.runRecord().outcome = outcome;
    }

    test::TestWorld tw;
    game::GameManager* manager = nullptr;
    ChainCounter* counter = nullptr;
    game::RunStatsCollector* stats = nullptr;
};

TEST(RunStatsCollector, TakesTheLevelsFiguresWhenItsEndScreenOpensAndKeepsThem) {
    StatsWorld s;
    s.manager->_collectedCoinCount = 12;
    s.manager->_collectedKeyCount = 2;
    s.counter->chainLength = 7;
    s.tw.Seconds(2);
    s.End("failed", "smashed");
    s.tw.Seconds(1.5f);  // the panel comes in later; the seconds count to the end report
    EXPECT_TRUE(s.stats->EndedLevels().empty());
    EXPECT_EQ(s.stats->Latest(s.tw.world)["outcome"], "failed") << "a level cut short reports as it stands";

    s.tw.world.runRecord().levelEnded = true;
    s.tw.Frames(1);
    ASSERT_EQ(s.stats->EndedLevels().size(), 1u);
    const nlohmann::json run = s.stats->EndedLevels().front();
    EXPECT_EQ(run["level"], 4);
    EXPECT_EQ(run["levelAsset"], "Levels/Lv9");
    EXPECT_EQ(run["outcome"], "failed");
    EXPECT_EQ(run["endCause"], "smashed");
    EXPECT_NEAR(run["gameSeconds"].get<double>(), 2.0, 0.05);
    EXPECT_EQ(run["_collectedCoinCount"], 12);
    EXPECT_EQ(run["_collectedKeyCount"], 2);
    EXPECT_EQ(run["chainLength"], 7);

    // Later changes (the next level's set-up, a claimed reward) do not rewrite it.
    s.counter->chainLength = 0;
    s.tw.Frames(3);
    EXPECT_EQ(s.stats->EndedLevels().size(), 1u);
    EXPECT_EQ(s.stats->EndedLevels().front()["chainLength"], 7);
    EXPECT_EQ(s.stats->Latest(s.tw.world), run);
}

TEST(RunStatsCollector, ANewGameManagerIsANewLevelAndTheFirstEndCauseStands) {
    StatsWorld s;
    s.End("completed", "finished");
    s.manager->NoteEndCause("fell");
    s.tw.world.runRecord().levelEnded = true;
    s.tw.Frames(1);

    // The reload: the old level goes, a fresh one starts with the previous end still recorded.
    s.tw.world.Destroy(s.manager->gameObject());
    s.tw.Frames(1);
    engine::GameObject& next = s.tw.world.CreateObject("Level");
    next.SetActive(false);
    next.AddComponent<game::GameManager>().SetEnabled(false);
    next.SetActive(true);
    s.tw.world.runRecord().outcome = "none";
    s.tw.world.runRecord().levelEnded = false;
    s.tw.Seconds(1);

    ASSERT_EQ(s.stats->EndedLevels().size(), 1u);
    EXPECT_EQ(s.stats->EndedLevels().front()["endCause"], "finished");
    const nlohmann::json running = s.stats->Latest(s.tw.world);
    EXPECT_EQ(running["outcome"], "none");
    EXPECT_EQ(running["endCause"], "");
    EXPECT_NEAR(running["gameSeconds"].get<double>(), 1.0, 0.05);
}

}  // namespace
