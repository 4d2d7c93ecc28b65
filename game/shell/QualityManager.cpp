/*
 * Applies the gameplay render preset for the Level scene, finding the game context on first use
 * and keeping it.
 */
#include "game/shell/QualityManager.h"

#include "engine/reflect/Reflect.h"
#include "game/shell/ZuvoPrefab.h"

namespace game {

ZUVO_ENUM(SceneNames, "Level");

ZUVO_COMPONENT(QualityManager, engine::Component) {
    t.Field("_zuvoPrefab", &QualityManager::_zuvoPrefab);
    t.Method("SetQuality", &QualityManager::SetQuality);
}

void QualityManager::SetQuality(SceneNames sceneName) {
    if (!_zuvoPrefab) _zuvoPrefab = ZuvoPrefab::FindFor(*this);
    if (sceneName == SceneNames::Level && _zuvoPrefab && _zuvoPrefab->gameConfig)
        ApplyRenderPreset(world(), _zuvoPrefab->gameConfig->gamePlayRPs);
    // Runs last and without conditions, so textures are full size whatever the preset says or if
    // no context exists.
    UseFullResolutionTextures(world());
}

}  // namespace game
