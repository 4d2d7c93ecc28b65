#pragma once
// Which currency the rewarded double offer of the level-end screens doubles.

namespace game {

enum class LevelEndOfferType { Coin = 0, Gem = 1 };

}  // namespace game
