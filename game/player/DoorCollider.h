#pragma once
// A plus or minus door: whatever runs into it and can take a door is told which kind it is.
// The door itself stays for the next one.

#include "engine/scene/Component.h"

namespace game {

class DoorCollider : public engine::Component {
public:
    bool doorIsPlus = true;

    void TriggerEnter(engine::Collider& other) override;
};

}  // namespace game
