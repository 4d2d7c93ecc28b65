/*
 * Turns one tracked press into a stick value and hands it to the world's Input. PointerDown
 * records the finger and its origin, Frame then polls that finger and measures its offset from the
 * origin, and Release_ zeroes the value and recentres the knob. Frame publishes nothing while no
 * press is held, so PointerDown and Release_ publish for themselves.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ZUVO_COMPONENT(Joystick, Component) {
    t.Field("background", &Joystick::background);
    t.Field("handle", &Joystick::handle);
    t.Field("handleRange", &Joystick::handleRange);
    t.Field("deadZone", &Joystick::deadZone);
    t.Field("hideWhenReleased", &Joystick::hideWhenReleased);
    t.Field("takesHeldFinger", &Joystick::takesHeldFinger);
}

// Past the dead zone the length is remapped to start at zero: with deadZone 0.12, an offset of
// length 0.56 gives (0.56 - 0.12) / 0.88 = 0.5. A dead zone of 1 or more reads as zero, which also
// avoids dividing by zero.
Vec2 Joystick::Deflection(Vec2 offset, float deadZone) {
    const float length = glm::length(offset);
    const float dz = Clamp01(deadZone);
    if (length <= dz || length <= 0 || dz >= 1) return {0, 0};
    const float scaled = std::min(1.0f, (length - dz) / (1 - dz));
    return offset / length * scaled;
}

void Joystick::Started() {
    // The base and knob sit over the area; presses must still land on the area.
    for (const Ref<RectTransform>* part : {&background, &handle})
        if (*part)
            for (Graphic* g : (*part)->gameObject().GetComponents<Graphic>()) g->raycastTarget = false;
    ShowBase_(!hideWhenReleased);
}

void Joystick::Enabled() {
    takeHeld_ = takesHeldFinger;
}

void Joystick::Disabled() {
    // Ends the press here so the last deflection does not stay published in Input.
    if (pressed_) Release_();
}

void Joystick::PointerDown(const PointerEvent& e) {
    pressed_ = true;
    fingerId_ = e.fingerId;
    origin_ = e.position;
    value_ = {0, 0};
    if (background) {
        // Pin the base to the bottom-left of its parent, so its position is the finger's spot.
        RectTransform& base = *background;
        const GameObject* parent = base.gameObject().Parent();
        const UiFrame frame =
            parent ? FrameOf(*parent) : ScreenFrame(world().ScreenWidth(), world().ScreenHeight());
        base.anchorMin = base.anchorMax = {0, 0};
        // Inverts the frame mapping (screen = origin + units * scale), then subtracts local.min
        // because the offset counts from the parent's bottom-left corner.
        base.anchoredPosition = (e.position - frame.origin) / frame.scale - frame.local.min;
    }
    ShowBase_(true);
    Publish_();
}

void Joystick::PointerUp(const PointerEvent&) {
    if (pressed_) Release_();
}

void Joystick::Frame() {
    if (takeHeld_) TakeHeldFinger_();
    if (!pressed_) return;
    const Input& in = world().input();
    const bool held = fingerId_ == PointerEvent::kMouse ? in.MouseButtonHeld() : in.FingerIsDown(fingerId_);
    if (!held) {
        Release_();
        return;
    }
    // Full deflection in screen pixels: 110 units at scale 0.5 is 55. The floor of 1 keeps the
    // division below from dividing by zero.
    const float range = std::max(1.0f, handleRange * Scale_());
    Vec2 offset = (PointerNow_() - origin_) / range;
    if (glm::length(offset) > 1) offset = glm::normalize(offset);
    value_ = Deflection(offset, deadZone);
    // The knob follows the offset before the dead zone is applied, so small movements still show.
    if (handle) handle->anchoredPosition = offset * handleRange;
    Publish_();
}

void Joystick::TakeHeldFinger_() {
    // Cleared before the search, so only the first Frame after enabling looks for a finger.
    takeHeld_ = false;
    if (pressed_) return;
    // A finger pressed this frame reaches the stick through the event routing instead.
    for (const Finger& f : world().input().Fingers()) {
        if (f.phase != FingerPhase::Held) continue;
        PointerEvent e;
        e.position = f.position;
        e.pressPosition = f.position;
        e.fingerId = f.id;
        PointerDown(e);
        return;
    }
}

Vec2 Joystick::PointerNow_() const {
    const Input& in = world().input();
    if (fingerId_ == PointerEvent::kMouse) return in.PointerPosition();
    const Finger* f = in.FindFinger(fingerId_);
    // A finger that is gone reads as no offset.
    return f ? f->position : origin_;
}

void Joystick::Release_() {
    pressed_ = false;
    value_ = {0, 0};
    if (handle) handle->anchoredPosition = {0, 0};
    if (hideWhenReleased) ShowBase_(false);
    Publish_();
}

void Joystick::Publish_() {
    world().input().SetJoystick(value_, pressed_);
}

void Joystick::ShowBase_(bool shown) {
    if (background) background->gameObject().SetActive(shown);
}

float Joystick::Scale_() const {
    if (!background) return FrameOf(gameObject()).scale.x;
    const GameObject* parent = background->gameObject().Parent();
    return parent ? FrameOf(*parent).scale.x : 1.0f;
}

}  // namespace engine
