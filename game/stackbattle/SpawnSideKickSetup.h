#pragma once
// Settings of a side-kick spawn, for scenes that spawn them; it does nothing itself.

#include <vector>

#include "engine/scene/Component.h"

namespace game {

enum class SideKickSkinType { StandartSideKick };

class SpawnSideKickSetup : public engine::Component {
public:
    std::vector<SideKickSkinType> spawnSideKickSkinTypes;
    int sideKickSpawnCount = 0;
    bool sideKicksHasGrenade = false;
};

}  // namespace game
