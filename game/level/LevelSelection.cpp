#include "game/level/LevelSelection.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

std::string SelectLevel(engine::World& world, int levelNumber, int* previousLevel) {
    if (levelNumber < 1) return "level numbers start at 1";
    // The context loads the saved record when it is made, so it is made first.
    ZuvoPrefab* context = ZuvoPrefab::FindOrCreate(world);
    if (!context || !context->gameData || !context->gameConfig) return "the game context cannot be made";
    const int count = static_cast<int>(context->gameConfig->levelOrder.size());
    if (count == 0) return "the level order is empty";
    GameDatas& data = *context->gameData;
    if (previousLevel) *previousLevel = data.levelInd;
    data.levelInd = std::min(levelNumber, count);
    data.randomizeLevel = levelNumber > count;
    return {};
}

}  // namespace game
