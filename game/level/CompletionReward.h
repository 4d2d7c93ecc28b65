#pragma once
// What a won level pays for its completion, by how well it was played. A runner course pays the
// economy's completion reward (its own pickups are paid on top). A battle pays more for every
// soldier still standing at the end, a zombie course for every zombie killed: the completion
// reward grows in proportion up to twice itself, which a good run reaches and a perfect one
// cannot exceed, so one lucky level never outweighs a handful of others.
//
//   coins = LevelCompletedCC + LevelCompletedCC * min(n, full) / full   (rounded to nearest)
//   gems  = LevelCompletedGC + LevelCompletedGC * min(n, full) / full
//
// with n the soldiers kept (full = kFullSquad) or the zombies killed (full = kFullHorde).

namespace game {

struct DynamicConfig;

struct LevelPlay {
    enum class Kind { Course, Battle, Zombies };
    Kind kind = Kind::Course;
    int count = 0;  // soldiers kept in a battle, zombies killed on a zombie course
};

struct CompletionReward {
    int coins = 0;
    int gems = 0;
};

inline constexpr int kFullSquad = 16;
inline constexpr int kFullHorde = 12;

CompletionReward CompletionRewardFor(const DynamicConfig& economy, const LevelPlay& play);

}  // namespace game
