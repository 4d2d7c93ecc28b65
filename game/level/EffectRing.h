#pragma once
// A ring of pre-made effect objects played in turn. Each object is expected to switch itself
// off once its effect is over; one still on when its turn comes again is left running.

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

struct EffectRing {
    // Effects appear this far above the requested point.
    static constexpr float kRaise = 0.2f;

    std::vector<engine::Ref<engine::GameObject>> objects;
    int index = 0;  // the next one to use

    // Moves the next effect to position (raised by kRaise), switches it on and advances the
    // index, wrapping past the last element. An empty ring plays nothing.
    void Play(const engine::Vec3& position);
};

}  // namespace game
