#include "game/player/SpinTurner.h"

#include <algorithm>
#include <memory>

#include "game/player/Spin.h"

namespace game {

SpinTurner& SpinTurner::Of(engine::World& world) {
    return world.SystemOf<SpinTurner>();
}

void SpinTurner::Add(Spin& spin) {
    if (std::find(spins_.begin(), spins_.end(), &spin) == spins_.end()) spins_.push_back(&spin);
}

void SpinTurner::Remove(const Spin& spin) { std::erase(spins_, &spin); }

void SpinTurner::AfterLateFrame(engine::World& world) {
    const float dt = world.time().DeltaTime();
    // A turn only writes a rotation, so nothing joins or leaves during the pass.
    for (Spin* spin : spins_) spin->Turn(dt);
}

}  // namespace game
