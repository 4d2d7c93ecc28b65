#pragma once
// Which currency the rewarded double offer of the level-end screens doubles; Both doubles the
// whole reward, which is what a button saying "x2 REWARD" promises.

namespace game {

enum class LevelEndOfferType { Coin = 0, Gem = 1, Both = 2 };

}  // namespace game
