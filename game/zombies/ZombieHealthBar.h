#pragma once
// The row of pips over a boss: one pip for each blow it can still take, so a player sees how
// much is left of it and each blow that lands. The row is laid out for the boss's health when
// the boss wakes, and goes when the boss falls.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ZombieController;

class ZombieHealthBar : public engine::Component {
public:
    engine::Ref<ZombieController> zombie;
    // Left to right; the rightmost shown pip goes first. Their number is the most it can show.
    std::vector<engine::Ref<engine::GameObject>> pips;
    engine::Ref<engine::GameObject> back;  // the dark plate behind the pips, sized to the row
    float spacing = 0.26f;                 // metres from one pip to the next

    // Blows it takes to bring this much health to nothing.
    static int BlowsFor(float health);

    void LateFrame() override;

private:
    void LayOut_(int count);

    int shown_ = -1;
};

}  // namespace game
