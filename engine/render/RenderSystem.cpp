#include "engine/render/RenderSystem.h"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) {
    if (auto* s = world.FindSystem<RenderSystem>()) return *s;
    auto s = std::make_shared<RenderSystem>();
    world.AddSystem(s);
    return *s;
}

RenderSettings& RenderSettingsOf(World& world) {
    return RenderSystem::Of(world).settings;
}
QualitySettings& QualitySettingsOf(World& world) {
    return RenderSystem::Of(world).quality;
}

}  // namespace engine
