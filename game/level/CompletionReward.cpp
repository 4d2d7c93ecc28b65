#include "game/level/CompletionReward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/shell/DynamicConfig.h"

namespace game {

namespace {

// base + base * share / full, rounded to the nearest whole, in 64 bits so that a huge economy
// stops at the top of an int instead of wrapping.
int Grown(int base, int share, int full) {
    if (base <= 0) return base;
    const std::int64_t bonus = (static_cast<std::int64_t>(base) * share * 2 + full) / (2 * full);
    return static_cast<int>(std::min<std::int64_t>(base + bonus, std::numeric_limits<int>::max()));
}

}  // namespace

CompletionReward CompletionRewardFor(const DynamicConfig& economy, const LevelPlay& play) {
    const int full = play.kind == LevelPlay::Kind::Battle ? kFullSquad : kFullHorde;
    const int share = play.kind == LevelPlay::Kind::Course ? 0 : std::clamp(play.count, 0, full);
    return {Grown(economy.LevelCompletedCC, share, full), Grown(economy.LevelCompletedGC, share, full)};
}

}  // namespace game
