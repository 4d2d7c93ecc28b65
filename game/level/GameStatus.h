#pragma once
// What the stack battle is doing, as its components set it: the shooting finale moves between
// Shoot and Idle, the squad's finish line sets Win, the fallen tower Finish.

#include <cstdint>

namespace game {

enum class GameStatus : std::int32_t { Idle = 0, Play = 1, Finish = 2, Win = 3, Fail = 4, Shoot = 5 };

}  // namespace game
