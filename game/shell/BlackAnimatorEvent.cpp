/*
 * Gives the fade animation parameterless methods to call by name and forwards them to the Black
 * component, which owns the loading indicator and the scene load. Each call finds its target
 * through one helper, and does nothing when no fade is found.
 */
#include "game/shell/BlackAnimatorEvent.h"

#include "engine/reflect/Reflect.h"
#include "game/shell/Black.h"

namespace game {

ZUVO_COMPONENT(BlackAnimatorEvent, engine::Component) {
    t.Field("black", &BlackAnimatorEvent::black);
    t.Method("ActivateLoadingIndicator", &BlackAnimatorEvent::ActivateLoadingIndicator);
    t.Method("DeActivateLoadingIndicator", &BlackAnimatorEvent::DeActivateLoadingIndicator);
    t.Method("GoToScene", &BlackAnimatorEvent::GoToScene);
}

namespace {
// The parent lookup is stored in the field, so later events reuse it; a failed lookup is tried
// again on the next event.
Black* FadeOf(BlackAnimatorEvent& self) {
    // Unset in content: the fade this overlay belongs to.
    if (!self.black) self.black = self.gameObject().GetComponentInParent<Black>();
    return self.black.Get();
}
}  // namespace

void BlackAnimatorEvent::ActivateLoadingIndicator() {
    if (Black* b = FadeOf(*this); b && b->loading) b->loading->SetActive(true);
}

void BlackAnimatorEvent::DeActivateLoadingIndicator() {
    if (Black* b = FadeOf(*this); b && b->loading) b->loading->SetActive(false);
}

void BlackAnimatorEvent::GoToScene() {
    if (Black* b = FadeOf(*this)) b->GotoScene();
}

}  // namespace game
