#pragma once
// The one pointer the stack battle is steered with: finger 0, or the mouse button when no
// finger is in play (a window may report the mouse as finger 0 too, which must not count twice).

#include "engine/input/Input.h"
#include "engine/math/Types.h"

namespace game {

struct PointerReading {
    bool down = false;  // touched this frame
    bool held = false;  // down now, including the frame it touched
    bool up = false;    // lifted this frame
    engine::Vec2 position{0, 0};
};

inline PointerReading ReadPointer(const engine::Input& input) {
    PointerReading r;
    if (const engine::Finger* finger = input.FindFinger(0)) {
        r.position = finger->position;
        r.up = finger->phase == engine::FingerPhase::Up;
        r.held = !r.up;
        // The latest report of a finger that touched this frame is its Held one.
        r.down = finger->phase == engine::FingerPhase::Down;
        for (const engine::Finger& f : input.Fingers())
            if (f.id == 0 && f.phase == engine::FingerPhase::Down) r.down = true;
        return r;
    }
    r.position = input.PointerPosition();
    r.down = input.MouseButtonDown();
    r.held = input.MouseButtonHeld();
    r.up = input.MouseButtonUp();
    return r;
}

}  // namespace game
