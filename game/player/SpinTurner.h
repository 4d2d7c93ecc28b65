#pragma once
// Turns every live Spin of a world in one pass, once a frame after the late per-frame work.
// A course carries dozens of spinning pickups; one pass costs far less than a frame hook each.
// Every spinner turns, in view or not, so anything that depends on its rotation stays right;
// where nothing is drawn, spins that turn only looks stay out.

#include <vector>

#include "engine/loop/World.h"

namespace game {

class Spin;

class SpinTurner final : public engine::WorldSystem {
public:
    // The world's turner, installed on first use.
    static SpinTurner& Of(engine::World& world);

    // A spin joins when it has started and is active and enabled, and leaves when it stops.
    void Add(Spin& spin);
    void Remove(const Spin& spin);

    void AfterLateFrame(engine::World& world) override;

private:
    // In the order they joined, so two spins on one object keep their order of turns.
    std::vector<Spin*> spins_;
};

}  // namespace game
