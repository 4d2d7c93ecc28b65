// What a won level and a reward chest pay: the completion reward grown by how well the level was
// played, and the chest's draw, both inside the economy's ranges.

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "game/level/CompletionReward.h"
#include "game/level/RewardChest.h"
#include "game/shell/DynamicConfig.h"

namespace game {
namespace {

// Only the two completion rewards are set; the rest of the config keeps its defaults.
DynamicConfig Economy(int coins, int gems) {
    DynamicConfig economy;
    economy.LevelCompletedCC = coins;
    economy.LevelCompletedGC = gems;
    return economy;
}

// With a reward of 50 coins and 5 gems, the expected pay fits the reward times one plus the share
// played, the share held between 0 and 1. Half a squad turns 50 into 75 and 5 into 7.5, which
// rounds up to 8.
TEST(CompletionReward, GrowsWithThePlayUpToTwiceTheCompletionReward) {
    using Kind = LevelPlay::Kind;
    struct Case {
        const char* name;
        Kind kind;
        int count;
        int coins, gems;
    };
    const Case cases[] = {
        {"a runner course pays the reward as it is", Kind::Course, 30, 50, 5},
        {"a battle won by a lone soldier", Kind::Battle, 1, 53, 5},
        {"a battle keeping half a full squad", Kind::Battle, kFullSquad / 2, 75, 8},
        {"a battle keeping a full squad", Kind::Battle, kFullSquad, 100, 10},
        {"a huge squad pays no more than a full one", Kind::Battle, 10 * kFullSquad, 100, 10},
        {"a zombie course run past every zombie", Kind::Zombies, 0, 50, 5},
        {"a zombie course with half the horde killed", Kind::Zombies, kFullHorde / 2, 75, 8},
        {"a zombie course with the whole horde killed", Kind::Zombies, kFullHorde, 100, 10},
        {"a count below zero counts as none", Kind::Battle, -5, 50, 5},
    };
    const DynamicConfig economy = Economy(50, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompletionReward reward = CompletionRewardFor(economy, {c.kind, c.count});
        EXPECT_EQ(reward.coins, c.coins);
        EXPECT_EQ(reward.gems, c.gems);
    }
}

// Doubling 2,000,000,000 would give 4,000,000,000, past the largest 32-bit int, so the pay is held
// at 2,147,483,647. Zero gems stay zero at any share.
TEST(CompletionReward, AnEconomyAtTheTopOfAnIntStopsThereInsteadOfWrapping) {
    const DynamicConfig economy = Economy(2'000'000'000, 0);
    const CompletionReward reward = CompletionRewardFor(economy, {LevelPlay::Kind::Battle, kFullSquad});
    EXPECT_EQ(reward.coins, 2'147'483'647);
    EXPECT_EQ(reward.gems, 0);
}

TEST(RewardChest, KeysBankUpToThreeAndAFailedRunBanksNone) {
    struct Case {
        int banked, collected, expected;
    };
    // A bank of 2 with 3 collected would make 5 and is held at 3. A bank of -1 counts as empty, so
    // collecting 1 gives 1 and not 0.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 2, 2}, Case{2, 1, 3}, Case{2, 3, 3}, Case{3, 0, 3}, Case{-1, 1, 1}}) {
        EXPECT_EQ(BankKeys(c.banked, c.collected), c.expected) << c.banked << " + " << c.collected;
    }
}

TEST(RewardChest, DrawsRoundCoinsAndGemsInsideItsRangeAndReachesBothEnds) {
    struct Case {
        int coinReward, gemReward;
        int minCoins, maxCoins, coinStep;
        int minGems, maxGems;
    };
    // Coins run from two to four times the completion reward and gems from one to two times. The
    // small economy of 3 and 1 checks that its coins need not fall on tens.
    for (const Case& c : {Case{50, 5, 100, 200, 10, 5, 10}, Case{3, 1, 6, 12, 1, 1, 2}}) {
        SCOPED_TRACE(c.coinReward);
        const DynamicConfig economy = Economy(c.coinReward, c.gemReward);
        // The fixed seed repeats the same 400 draws on every run, so the check that both ends turn
        // up cannot pass one time and fail the next.
        engine::Random random(7);
        std::set<int> coins, gems;
        for (int i = 0; i < 400; ++i) {
            const CompletionReward chest = DrawChestReward(economy, random);
            ASSERT_GE(chest.coins, c.minCoins);
            ASSERT_LE(chest.coins, c.maxCoins);
            ASSERT_EQ(chest.coins % c.coinStep, 0);
            ASSERT_GE(chest.gems, c.minGems);
            ASSERT_LE(chest.gems, c.maxGems);
            coins.insert(chest.coins);
            gems.insert(chest.gems);
        }
        EXPECT_TRUE(coins.contains(c.minCoins) && coins.contains(c.maxCoins));
        EXPECT_TRUE(gems.contains(c.minGems) && gems.contains(c.maxGems));
    }
}

}  // namespace
}  // namespace game
