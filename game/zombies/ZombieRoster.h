#pragma once
// Every zombie of the world that has come to life. Zombies enter it themselves, so a weapon
// firing several times a second finds its targets without searching the whole level. It also
// remembers the frame of the last bite that landed: zombies biting together knock the runner
// down once, with one buzz.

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

    // True for the first bite of a frame; the others of that frame land on a runner already down.
    bool LandBite(long frame);

private:
    std::vector<engine::Ref<ZombieController>> zombies_;
    long biteFrame_ = -1;
};

}  // namespace game
