/*
 * Registers the configuration records for reading by name and turns render presets into the
 * world's quality settings. Preset values are brought into supported ranges on the way, so content
 * may hold values the renderer lacks. Full texture resolution is a separate step that overwrites
 * the preset's texture limit, so it has to come after the preset to take effect.
 */
#include "game/shell/GameConfig.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace game {

// The names follow the order of the enumerators, whose values run from 0; a new entry must go in
// the same place in both lists.
ZUVO_ENUM(Publisher, "NoPublisher", "PublisherA", "PublisherB", "PublisherC");
ZUVO_ENUM(GamePlayJoysticMode, "Drag", "Swipe", "Custom");

ZUVO_RECORD(Question) {
    t.Field("question", &Question::question);
    t.Field("option1", &Question::option1);
    t.Field("option2", &Question::option2);
    t.Field("trueOption", &Question::trueOption);
}

ZUVO_RECORD(Country) {
    t.Field("name", &Country::name);
    t.Field("questions", &Country::questions);
}

ZUVO_RECORD(GameConfig) {
    t.Field("publisher", &GameConfig::publisher);
    t.Field("gamePlayJoysticMode", &GameConfig::gamePlayJoysticMode);
    t.Field("splashRPs", &GameConfig::splashRPs);
    t.Field("gamePlayRPs", &GameConfig::gamePlayRPs);
    t.Field("menuRPs", &GameConfig::menuRPs);
    t.Field("minRandomLevelStart", &GameConfig::minRandomLevelStart);
    t.Field("levelOrder", &GameConfig::levelOrder);
    t.Field("dynamicConfig", &GameConfig::dynamicConfig);
    t.Field("dynamicConfigLocal", &GameConfig::dynamicConfigLocal);
    t.Field("minUpdateRequestLevelInd", &GameConfig::minUpdateRequestLevelInd);
    t.Field("countries", &GameConfig::countries);
    t.Field("attributionLevelStartToken", &GameConfig::attributionLevelStartToken);
    t.Field("attributionLevelCompleteToken", &GameConfig::attributionLevelCompleteToken);
    t.Field("attributionLevelFailToken", &GameConfig::attributionLevelFailToken);
    t.Field("mediationAndroidAppKey", &GameConfig::mediationAndroidAppKey);
    t.Field("mediationIOSAppKey", &GameConfig::mediationIOSAppKey);
}

namespace {
// Zero-based, so a list needs at least three presets to be used.
constexpr size_t kPresetIndex = 2;

// Anti-aliasing sample counts the renderer supports: the largest not above the asked one.
int SupportedSamples(int samples) {
    // Tested from largest to smallest so the first hit is the best fit: 16 gives 8, 6 gives 4, and
    // 1 falls through to 0.
    for (int s : {8, 4, 2})
        if (samples >= s) return s;
    return 0;
}
}  // namespace

void ApplyRenderPreset(engine::World& world, const std::vector<engine::QualityLevel>& presets) {
    if (presets.size() <= kPresetIndex) return;
    const engine::QualityLevel& preset = presets[kPresetIndex];
    engine::QualitySettings& quality = engine::QualitySettingsOf(world);
    quality.shadowDistance = std::max(0.0f, preset.shadowDistance);
    // A limit of 5 becomes 3 and -1 becomes 0; a negative shadow distance above likewise becomes
    // 0.
    quality.textureLimit = std::clamp(preset.textureLimit, 0, 3);
    quality.antiAliasing = SupportedSamples(preset.antiAliasing);
}

void UseFullResolutionTextures(engine::World& world) {
    engine::QualitySettingsOf(world).textureLimit = 0;
}

}  // namespace game
