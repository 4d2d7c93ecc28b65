#pragma once
// Coins and gems are whole counters the player only ever sees grow or shrink by a reward: past the
// range of an int they stay at its end instead of wrapping to a negative balance.

#include <cstdint>
#include <limits>

namespace game {

inline void AddSaturating(int& counter, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
    if (sum > std::numeric_limits<int>::max())
        counter = std::numeric_limits<int>::max();
    else if (sum < std::numeric_limits<int>::min())
        counter = std::numeric_limits<int>::min();
    else
        counter = static_cast<int>(sum);
}

}  // namespace game
