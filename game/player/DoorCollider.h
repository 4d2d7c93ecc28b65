#pragma once
// A door on the course: whatever runs through it and implements IDoor is told whether the door
// adds or takes away. The door itself stays.

#include "engine/scene/Component.h"

namespace game {

class DoorCollider : public engine::Component {
public:
    bool doorIsPlus = true;

    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
