#pragma once
// One action after a wait in scaled time, as a routine the caller's component owns (so it stops
// with that component's object).

#include <functional>

#include "engine/routine/Routine.h"

namespace game {

engine::Routine AfterDelay(float seconds, std::function<void()> action);

}  // namespace game
