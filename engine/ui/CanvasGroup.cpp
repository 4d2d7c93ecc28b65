/*
 * Combines the enabled groups on an object and its ancestors into one alpha or one yes/no answer,
 * using a shared upward walk that reads the fields afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
// Visits the enabled groups from obj upwards until one ignores its parents; stops early when
// visit returns false.
template <class Fn>
void ForEachGroup(const GameObject& obj, Fn&& visit) {
    for (const GameObject* o = &obj; o; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!visit(*g)) return;
            // The stop is only noted here, because the other groups on the same object still
            // count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& obj) {
    float a = 1;
    ForEachGroup(obj, [&a](const CanvasGroup& g) {
        // Clamped on read since the field is public and can be set without SetAlpha; nested alphas
        // of 0.5 and 0.5 give 0.25.
        a *= Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& obj) {
    bool ok = true;
    // The assignment doubles as the result: the first false is kept and ends the walk. With no
    // groups the answer stays true.
    ForEachGroup(obj, [&ok](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::RaycastsAllowedAt(const GameObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&ok](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

ZUVO_COMPONENT(CanvasGroup, Component) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    t.Method("SetAlpha", &CanvasGroup::SetAlpha);
    t.Method("SetInteractable", &CanvasGroup::SetInteractable);
    t.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine
