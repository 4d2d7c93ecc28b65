/*
 * Collects one script reference per child at creation, then steps through them with an index that
 * advances on each call in range.
 */
#include "game/scripting/TimeLineEvents.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/scripting/EventingScript.h"

namespace game {

ZUVO_COMPONENT(TimeLineEvents, engine::Component) {
    t.Field("currentEventInd", &TimeLineEvents::currentEventInd);
    t.Method("ExecuteNextEvent", &TimeLineEvents::ExecuteNextEvent);
}

void TimeLineEvents::Created() {
    eventingScripts.clear();
    for (const auto& child : gameObject().Children())
        eventingScripts.emplace_back(child->GetComponent<EventingScript>());
}

void TimeLineEvents::ExecuteNextEvent() {
    if (eventingScripts.empty() || currentEventInd < 0 ||
        currentEventInd >= static_cast<int>(eventingScripts.size()))
        return;
    // The index moves before the script runs, and a child without a script still uses up one call,
    // keeping calls aligned with children.
    EventingScript* script = eventingScripts[static_cast<size_t>(currentEventInd)].Get();
    ++currentEventInd;
    if (script) script->ExecuteEvents();
}

}  // namespace game
