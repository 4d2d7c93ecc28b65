#pragma once
// The reward chest: every won level banks the keys it picked up (at most three in the bank), and
// three banked keys open a chest after the level-complete screen. A chest pays two to four
// times a level's coin reward and one to two times its gem reward, drawn at random, so it is
// worth collecting keys for yet never worth more than a few levels.

#include "game/level/CompletionReward.h"

namespace engine {
class Random;
}

namespace game {

struct DynamicConfig;

inline constexpr int kChestKeys = 3;

// The bank after a win that picked up collected keys.
int BankKeys(int banked, int collected);
// Coins in steps of ten between 2 and 4 times LevelCompletedCC, gems between 1 and 2 times
// LevelCompletedGC, both ends included.
CompletionReward DrawChestReward(const DynamicConfig& economy, engine::Random& random);

}  // namespace game
