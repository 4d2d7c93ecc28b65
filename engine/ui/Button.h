#pragma once
// A control that runs its onClick calls when clicked: on a release over it, or, for a control
// that times a moment (clickOnPress), as the press lands, so a finger that slides off before it
// lifts still counts and the moment is the touch, not the lift.

#include "engine/ui/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    ClickEvent onClick;
    bool clickOnPress = false;

    // Runs onClick when interactable; returns whether it did.
    bool Click();
    void PointerDown(const PointerEvent&) override {
        if (clickOnPress) Click();
    }
    void PointerClick(const PointerEvent&) override {
        if (!clickOnPress) Click();
    }
};

}  // namespace engine
