#pragma once
// What an interface element is told about a press: delivered to the components of the pressed
// object through Component::PointerDown / PointerUp.

#include "engine/math/Types.h"

namespace engine {

class GameObject;

struct PointerEvent {
    static constexpr int kMouse = -1;

    Vec2 position{0, 0};                  // screen pixels, origin bottom-left
    Vec2 pressPosition{0, 0};             // where the press began
    int fingerId = 0;                     // kMouse for the mouse button
    GameObject* pressedObject = nullptr;  // valid for the duration of the call
};

}  // namespace engine
