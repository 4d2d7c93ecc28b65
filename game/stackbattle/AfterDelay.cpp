/*
 * Waits, then calls action once; an empty std::function would throw.
 */
#include "game/stackbattle/AfterDelay.h"

namespace game {

engine::Routine AfterDelay(float seconds, std::function<void()> action) {
    co_await engine::Wait(seconds);
    action();
}

}  // namespace game
