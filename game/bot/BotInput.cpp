/*
 * Tracks whether the finger is down and where, so that events go out in an order a real touch
 * could make: a press first ends an earlier touch, and a move or release without a touch is
 * dropped.
 */
#include "game/bot/BotInput.h"

#include "engine/input/Input.h"

namespace game::bot {

void BotInput::BeginFrame(engine::Input& input) {
    if (!tapPending_) return;
    tapPending_ = false;
    Release(input);
}

void BotInput::Press(engine::Input& input, engine::Vec2 position) {
    if (down_) Release(input);
    input.PressFinger(kFingerId, position);
    down_ = true;
    position_ = position;
}

void BotInput::MoveTo(engine::Input& input, engine::Vec2 position) {
    if (!down_ || position == position_) return;
    input.MoveFinger(kFingerId, position);
    position_ = position;
}

void BotInput::Release(engine::Input& input) {
    if (!down_) return;
    // Lifts at the last position sent, so a release adds no movement.
    input.ReleaseFinger(kFingerId, position_);
    down_ = false;
}

void BotInput::Tap(engine::Input& input, engine::Vec2 position) {
    Press(input, position);
    tapPending_ = true;
}

}  // namespace game::bot
