#pragma once
// Base of the interface controls a press can operate (buttons, toggles, sliders). A press on a
// graphic goes to the nearest control on it or above it. A press that begins on a control never
// reaches game input (see Input), so any widget that takes presses, an on-screen joystick too,
// derives from this.

#include "engine/scene/Component.h"

namespace engine {

struct PointerEvent;

class Selectable : public Component {
public:
    bool interactable = true;

    void SetInteractable(bool value) { interactable = value; }
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;

    // Called by the EventSystem: a release over the control that got the press, and every
    // frame the press is held. Only while interactable.
    virtual void PointerClick(const PointerEvent&) {}
    virtual void PointerDrag(const PointerEvent&) {}
};

}  // namespace engine
