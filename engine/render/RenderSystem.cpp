/*
 * Finds the world's single RenderSystem and hands out references to its two members, so callers
 * change the shared settings in place.
 */
#include "engine/render/RenderSystem.h"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) {
    return world.SystemOf<RenderSystem>();
}

RenderSettings& RenderSettingsOf(World& world) {
    return RenderSystem::Of(world).settings;
}
QualitySettings& QualitySettingsOf(World& world) {
    return RenderSystem::Of(world).quality;
}

}  // namespace engine
