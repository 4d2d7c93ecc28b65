/*
 * Keeps the shared game context alive across scene loads and gives other code three ways to reach
 * it. Find searches the world, FindFor prefers a context on the caller's own object, and
 * FindOrCreate instantiates the packaged template when the search finds nothing. Each of them can
 * return null.
 */
#include "game/shell/ZuvoPrefab.h"

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "game/audio/VibrationController.h"
#include "game/shell/Black.h"
#include "game/shell/QualityManager.h"

namespace game {

ZUVO_COMPONENT(ZuvoPrefab, engine::Component) {
    t.Field("levelFinished", &ZuvoPrefab::levelFinished);
    t.Field("currentLevelInd", &ZuvoPrefab::currentLevelInd);
    t.Field("currentStage", &ZuvoPrefab::currentStage);
    t.Field("slowMotionEffect", &ZuvoPrefab::slowMotionEffect);
    t.Field("restartLevel", &ZuvoPrefab::restartLevel);
    t.Field("levelRestartCount", &ZuvoPrefab::levelRestartCount);
    t.Field("gameData", &ZuvoPrefab::gameData);
    t.Field("gameConfig", &ZuvoPrefab::gameConfig);
    t.Field("gameUI", &ZuvoPrefab::gameUI);
    t.Field("qualityManager", &ZuvoPrefab::qualityManager);
    t.Field("vibrationController", &ZuvoPrefab::vibrationController);
    t.Field("black", &ZuvoPrefab::black);
}

void ZuvoPrefab::Created() {
    world().KeepAlive(gameObject());
    // Replaces any value the registered field came with by the component on this same object.
    vibrationController = GetComponent<VibrationController>();
}

ZuvoPrefab* ZuvoPrefab::Find(engine::World& world) {
    return world.FindFirst<ZuvoPrefab>(true);
}

ZuvoPrefab* ZuvoPrefab::FindFor(const engine::Component& user) {
    ZuvoPrefab* own = user.GetComponent<ZuvoPrefab>();
    return own ? own : Find(user.world());
}

ZuvoPrefab* ZuvoPrefab::FindOrCreate(engine::World& world) {
    // Searching first keeps repeated calls from making a second context.
    if (ZuvoPrefab* existing = Find(world)) return existing;
    engine::GameObject* made = world.assets().InstantiateTemplate(kTemplatePath);
    // The context may sit on a child of the template, so the lookup covers the children too.
    return made ? made->GetComponentInChildren<ZuvoPrefab>(true) : nullptr;
}

}  // namespace game
