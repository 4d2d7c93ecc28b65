/*
 * Gates onClick behind IsInteractable; both pointer handlers go through Click, and clickOnPress
 * picks which one fires.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflect.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

ZUVO_COMPONENT(Button, Selectable) {
    t.Field("onClick", &Button::onClick);
    t.Field("clickOnPress", &Button::clickOnPress);
}

}  // namespace engine
