// The content check refuses a level order that is empty or names a level asset that does not
// exist: the game would otherwise start a level with no course and no way to end it.

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/level/GameManager.h"
#include "game/shell/GameConfig.h"

namespace game {

namespace {

const bool kRegistered = [] {
    engine::Assets::RegisterRecordCheck(
        "GameConfig", [](engine::Assets& assets, const void* record, std::vector<std::string>& problems) {
            const auto& config = *static_cast<const GameConfig*>(record);
            if (config.levelOrder.empty()) problems.push_back("levelOrder is empty: there is no level to start");
            for (size_t i = 0; i < config.levelOrder.size(); ++i) {
                const std::string path = GameManager::kLevelAssetPrefix + std::to_string(config.levelOrder[i]);
                std::string error;
                if (!assets.Resolve("assets", path, ".json", &error))
                    problems.push_back("levelOrder[" + std::to_string(i) + "] = " +
                                       std::to_string(config.levelOrder[i]) + ": " + error);
            }
        });
    return true;
}();

}  // namespace

}  // namespace game
