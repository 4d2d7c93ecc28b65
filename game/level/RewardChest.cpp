#include "game/level/RewardChest.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "game/shell/DynamicConfig.h"

namespace game {

namespace {
constexpr int kCoinStep = 10;  // a chest's coins are a round figure
}

int BankKeys(int banked, int collected) {
    return std::clamp(std::max(banked, 0) + std::max(collected, 0), 0, kChestKeys);
}

CompletionReward DrawChestReward(const DynamicConfig& economy, engine::Random& random) {
    const int coinBase = std::max(economy.LevelCompletedCC, 0);
    const int gemBase = std::max(economy.LevelCompletedGC, 0);
    // Whole steps of ten inside [2, 4] x the coin reward; a range too narrow for two steps is drawn
    // to the coin.
    const int lowSteps = (2 * coinBase + kCoinStep - 1) / kCoinStep, highSteps = 4 * coinBase / kCoinStep;
    const int coins = lowSteps < highSteps ? kCoinStep * random.Range(lowSteps, highSteps + 1)
                                            : random.Range(2 * coinBase, 4 * coinBase + 1);
    const int gems = random.Range(gemBase, 2 * gemBase + 1);
    return {coins, gems};
}

}  // namespace game
