/*
 * Keeps the on/off state and its graphic in step: clicks go through SetIsOn, which leaves storing
 * and showing to SetIsOnWithoutNotify and then runs the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/Reflect.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Also ends the recursion when a handler sets the same state again.
    if (isOn == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowState();
}

void Toggle::PointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

ZUVO_COMPONENT(Toggle, Selectable) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Field("graphic", &Toggle::graphic);
    t.Method("SetIsOn", &Toggle::SetIsOn);
    t.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace engine
