#pragma once
// The configuration record: level order, random lower bound, control-hint mode, render presets,
// publisher slot and the economy record.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "game/shell/DynamicConfig.h"

namespace game {

enum class Publisher { NoPublisher = 0, PublisherA = 1, PublisherB = 2, PublisherC = 3 };
enum class GamePlayJoysticMode { Drag = 0, Swipe = 1, Custom = 2 };

struct Question {
    std::string question;
    std::string option1;
    std::string option2;
    int trueOption = 0;
};

struct Country {
    std::string name;
    std::vector<Question> questions;
};

struct GameConfig {
    Publisher publisher = Publisher::NoPublisher;
    GamePlayJoysticMode gamePlayJoysticMode = GamePlayJoysticMode::Drag;
    std::vector<engine::QualityLevel> splashRPs;
    std::vector<engine::QualityLevel> gamePlayRPs;
    std::vector<engine::QualityLevel> menuRPs;
    int minRandomLevelStart = 0;
    std::vector<int> levelOrder;
    std::shared_ptr<DynamicConfig> dynamicConfig;
    // Carried so the asset keeps its shape; nothing reads them.
    std::shared_ptr<DynamicConfig> dynamicConfigLocal;
    int minUpdateRequestLevelInd = 0;
    std::vector<Country> countries;
    std::string attributionLevelStartToken;
    std::string attributionLevelCompleteToken;
    std::string attributionLevelFailToken;
    std::string mediationAndroidAppKey;
    std::string mediationIOSAppKey;
};

// The render preset at index 2 of presets becomes the world's current quality values; nothing
// changes when there are fewer presets.
void ApplyRenderPreset(engine::World& world, const std::vector<engine::QualityLevel>& presets);
// Full-size textures (texture limit 0).
void UseFullResolutionTextures(engine::World& world);

}  // namespace game
