#pragma once
// A finish gate's own celebration: when the level is won, the gate fires the effects under it
// (confetti cannons on its posts). The game manager calls Celebrate on every gate of the level.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class FinishCelebration : public engine::Component {
public:
    // The effects to fire; each is switched on and plays from its start.
    std::vector<engine::Ref<engine::GameObject>> cannons;
    bool celebrated = false;

    // Once per level: a second win report does not fire the cannons again.
    void Celebrate();
};

}  // namespace game
