/*
 * Binds each economy and store field to the name it has in the configuration asset. The strings
 * are the link to stored data, so renaming one breaks the match with existing assets even though
 * the code still compiles. Numbers default to 0 and texts to empty.
 */
#include "game/shell/DynamicConfig.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(DynamicConfig) {
    t.Field("startCoinCount", &DynamicConfig::startCoinCount);
    t.Field("startGemCount", &DynamicConfig::startGemCount);
    t.Field("LevelCompletedCC", &DynamicConfig::LevelCompletedCC);
    t.Field("LevelCompletedGC", &DynamicConfig::LevelCompletedGC);
    t.Field("LevelFailedCC", &DynamicConfig::LevelFailedCC);
    t.Field("LevelFailedGC", &DynamicConfig::LevelFailedGC);
    t.Field("gameName", &DynamicConfig::gameName);
    t.Field("minimumDifficulty", &DynamicConfig::minimumDifficulty);
    t.Field("gameAndroidStoreLink", &DynamicConfig::gameAndroidStoreLink);
    t.Field("gameIOSStoreLink", &DynamicConfig::gameIOSStoreLink);
    t.Field("privacyPolicyURL", &DynamicConfig::privacyPolicyURL);
    t.Field("termsAndConditionsURL", &DynamicConfig::termsAndConditionsURL);
}

}  // namespace game
