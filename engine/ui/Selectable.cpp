/*
 * Decides whether a control may be operated now, from its own switch, its active state and the
 * groups on and above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

ZUVO_COMPONENT(Selectable, Component) {
    t.Field("interactable", &Selectable::interactable);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
