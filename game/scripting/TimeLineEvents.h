#pragma once
// Fires its children's event scripts one per call, in child order, from a timeline's markers.
// It never wraps: calls past the last child do nothing.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class EventingScript;

class TimeLineEvents : public engine::Component {
public:
    std::vector<engine::Ref<EventingScript>> eventingScripts;  // one slot per child, maybe empty
    int currentEventInd = 0;

    void ExecuteNextEvent();

    void Created() override;
};

}  // namespace game
