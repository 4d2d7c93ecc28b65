#pragma once
// How a pickup is taken, and what it is.

namespace game {

enum class CollectType {
    Automatic = 0,   // taken without a touch
    WithPlayer = 1,  // taken when the runner touches it
    running = 2,     // never taken
};

enum class CollectibleType { Dollar = 0, Gem = 1, Coin = 2, Key = 3 };

}  // namespace game
