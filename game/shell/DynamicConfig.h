#pragma once
// Economy values of the configuration: starting currency and level rewards.

#include <string>

namespace game {

struct DynamicConfig {
    int startCoinCount = 0;
    int startGemCount = 0;
    int LevelCompletedCC = 0;
    int LevelCompletedGC = 0;
    int LevelFailedCC = 0;
    int LevelFailedGC = 0;
    // Carried so the asset keeps its shape; nothing reads them.
    std::string gameName;
    int minimumDifficulty = 0;
    std::string gameAndroidStoreLink;
    std::string gameIOSStoreLink;
    std::string privacyPolicyURL;
    std::string termsAndConditionsURL;
};

}  // namespace game
