#pragma once
// An on-screen stick. A press anywhere on the element's area shows the base under the finger;
// dragging moves the knob up to handleRange canvas units from the base, and the deflection is
// the stick's value: two axes in -1..1 (inside the unit circle), zero within the dead zone and
// rescaled past it so small movements start at zero. The value goes to Input::SetJoystick each
// frame, where components read it (Input::Joystick, and the "Horizontal"/"Vertical" axes).
//
// The element needs a Graphic with raycastTarget (a transparent Image will do) so presses land
// on it; the event routing then knows the press belongs to the interface, not to swipes.

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class RectTransform;

class Joystick : public Component {
public:
    Ref<RectTransform> background;  // the base, shown where the finger lands
    Ref<RectTransform> handle;      // the knob, a child of the base
    float handleRange = 110;        // canvas units of full deflection
    float deadZone = 0.12f;         // fraction of handleRange that reads as zero
    bool hideWhenReleased = true;
    // A finger already down when the stick appears counts as a press where it is, so a player
    // who keeps a finger on the screen into the stick's part of the game need not lift it.
    bool takesHeldFinger = false;

    Vec2 Value() const { return value_; }
    bool Pressed() const { return pressed_; }

    // The stick value of a finger offset, in units of full deflection.
    static Vec2 Deflection(Vec2 offset, float deadZone);

    void Started() override;
    void Enabled() override;
    void Disabled() override;
    void Frame() override;
    void PointerDown(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e) override;

private:
    Vec2 PointerNow_() const;
    void TakeHeldFinger_();
    void Release_();
    void Publish_();
    void ShowBase_(bool shown);
    // Screen pixels per canvas unit of the base's parent.
    float Scale_() const;

    bool pressed_ = false;
    bool takeHeld_ = false;  // look for a held finger on the next frame
    int fingerId_ = 0;
    Vec2 origin_{0, 0};  // screen pixels
    Vec2 value_{0, 0};
};

}  // namespace engine
