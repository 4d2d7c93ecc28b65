#pragma once
// Watches a group of placed zombies and fires its stage event once all of them are dead, then
// switches itself off so it fires only once.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class EventingScript;
class StaticZombieSetup;

class ZombiesDiedCallbackEvent : public engine::Component {
public:
    std::vector<engine::Ref<StaticZombieSetup>> zombies;
    engine::Ref<EventingScript> eventingScript;

    void Frame() override;
};

}  // namespace game
