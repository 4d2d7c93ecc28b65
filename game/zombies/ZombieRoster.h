#pragma once
// Every zombie of the world that has come to life. Zombies enter it themselves, so a weapon
// firing several times a second finds its targets without searching the whole level.

#include <functional>
#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/Object.h"

namespace game {

class ZombieController;

class ZombieRoster final : public engine::WorldSystem {
public:
    // The world's roster, installed on first use.
    static ZombieRoster& Of(engine::World& world);

    void Add(ZombieController& zombie);
    void Remove(const ZombieController& zombie);

    // The living zombies on active objects that pick accepts, in the order a scene search
    // finds them (so what follows from hitting several at once does not depend on the roster).
    std::vector<ZombieController*> Living(engine::World& world,
                                          const std::function<bool(const ZombieController&)>& pick);

private:
    std::vector<engine::Ref<ZombieController>> zombies_;
};

}  // namespace game
