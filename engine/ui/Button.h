#pragma once
// A control that runs its onClick calls when clicked.

#include "engine/ui/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    ClickEvent onClick;

    // Runs onClick when interactable; returns whether it did.
    bool Click();
    void PointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace engine
