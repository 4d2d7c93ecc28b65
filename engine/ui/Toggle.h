#pragma once
// An on/off control. A click flips it; a change runs onValueChanged with the new state. The
// optional graphic (a check mark) is enabled while on.

#include "engine/scene/Object.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    bool isOn = true;
    BoolEvent onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn; }
    // Notifies only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Enabled() override { ShowState(); }
    void PointerClick(const PointerEvent&) override;

private:
    void ShowState();
};

}  // namespace engine
