/*
 * Filters entering colliders by tag and makes the configured calls in list order. A call with a
 * target, or without a component name, is invoked as it stands; the others are resolved against
 * the world on each entry.
 */
#include "engine/physics/TriggerRelay.h"

#include <cstdio>

#include "engine/loop/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ZUVO_COMPONENT(TriggerRelay, Component) {
    t.Field("tag", &TriggerRelay::tag);
    t.Field("once", &TriggerRelay::once);
    t.Field("onEnter", &TriggerRelay::onEnter);
}

void TriggerRelay::TriggerEnter(Collider& other) {
    if (once && fired_) return;
    if (!tag.empty() && other.gameObject().Tag() != tag) return;
    // Set before the calls, so one that leads back into TriggerEnter finds a once relay already
    // spent.
    fired_ = true;
    for (const BoundCall& call : onEnter) Call(call);
}

void TriggerRelay::Call(const BoundCall& call) {
    if (call.target || call.component.empty()) {
        call.Invoke();
        return;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(call.component);
    if (type) {
        for (Component* c : world().FindAll<Component>()) {
            if (c->Type() && c->Type()->IsA(type) && c->IsActiveAndEnabled()) {
                // Works on a copy: the stored call keeps no target and is searched for again next
                // time.
                BoundCall resolved = call;
                resolved.target = &c->gameObject();
                resolved.Invoke();
                return;
            }
        }
    }
    std::fprintf(stderr, "trigger relay %s: no live %s for %s\n", gameObject().Path().c_str(),
                 call.component.c_str(), call.method.c_str());
}

}  // namespace engine
