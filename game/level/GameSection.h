#pragma once
// Phase of the level's finish, switched by level events.

namespace game {

enum class GameSection { Running = 0, X1X2 = 1, ArrowReleased = 2 };

}  // namespace game
