#pragma once
// One raw event as a platform layer or a script reports it, before it becomes frame state.

#include <cstdint>
#include <string>

#include "engine/math/Types.h"

namespace engine {

enum class RawInputKind : std::uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    KeyPress,  // down this frame, up the next
    KeyDown,   // held until KeyUp
    KeyUp,
    MouseDown,
    MouseMove,
    MouseUp,
    Axis,  // the Horizontal/Vertical override and the joystick value
};

struct RawInputEvent {
    RawInputKind kind = RawInputKind::FingerDown;
    int id = 0;               // finger id
    Vec2 position{0, 0};      // pixels, origin bottom-left
    bool hasPosition = true;  // mouse and finger-up events may leave the position as it was
    std::string key;          // key name
    Vec2 axis{0, 0};
};

}  // namespace engine
