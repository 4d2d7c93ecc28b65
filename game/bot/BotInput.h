#pragma once
// The bot's one finger. It reaches the game the way a touch screen does: raw finger events
// pushed into the engine's input while the input source is polled, so everything downstream
// (interface presses, swipe steering, recordings) sees an ordinary finger.

#include "engine/math/Types.h"

namespace engine {
class Input;
}

namespace game::bot {

class BotInput {
public:
    // The finger every one-finger control of the game listens to.
    static constexpr int kFingerId = 0;

    // Called first in every poll: finishes a tap begun in the previous frame.
    void BeginFrame(engine::Input& input);

    void Press(engine::Input& input, engine::Vec2 position);
    void MoveTo(engine::Input& input, engine::Vec2 position);
    void Release(engine::Input& input);
    // Down now, up in the next frame (a press and release within one frame would never be seen
    // as a press by the interface).
    void Tap(engine::Input& input, engine::Vec2 position);

    bool IsDown() const { return down_; }
    // True while a tap waits for its release.
    bool Tapping() const { return tapPending_; }
    engine::Vec2 Position() const { return position_; }

private:
    bool down_ = false;
    bool tapPending_ = false;
    engine::Vec2 position_{0, 0};
};

}  // namespace game::bot
