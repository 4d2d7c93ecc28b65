#pragma once
// Marks a zombie's spawn point in a stage. The level gathers every one under a stage root, in
// scene order, into that stage's zombie list.

#include "engine/scene/Component.h"
#include "game/zombies/StaticZombie.h"

namespace game {

class StaticZombieSetup : public engine::Component {
public:
    StaticZombie staticZombie;

    void Created() override;
};

}  // namespace game
