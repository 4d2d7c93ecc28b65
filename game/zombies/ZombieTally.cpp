/*
 * Counts kills and broken limbs in plain integers on a component, and copies them into the run's
 * JSON when asked. The fields are registered by name for reflection.
 */
#include "game/zombies/ZombieTally.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/level/GameManager.h"
#include "game/zombies/ZombieController.h"

namespace game {

ZUVO_COMPONENT(ZombieTally, engine::Component) {
    t.Field("killedByBlow", &ZombieTally::killedByBlow);
    t.Field("killedByPainter", &ZombieTally::killedByPainter);
    t.Field("killedByVacuum", &ZombieTally::killedByVacuum);
    t.Field("killedByHits", &ZombieTally::killedByHits);
    t.Field("limbsBroken", &ZombieTally::limbsBroken);
}

// Looks for an existing tally before adding one, so repeated calls for a level reach the same
// counters.
ZombieTally& ZombieTally::Of(GameManager& level) {
    if (ZombieTally* tally = level.GetComponent<ZombieTally>()) return *tally;
    return level.gameObject().AddComponent<ZombieTally>();
}

void ZombieTally::CountKill(ZombieKill kill) {
    // There is no default branch: a new kind of kill needs its own case here, its own field and
    // its own entry in the report.
    switch (kill) {
        case ZombieKill::Blow: ++killedByBlow; break;
        case ZombieKill::Painter: ++killedByPainter; break;
        case ZombieKill::Vacuum: ++killedByVacuum; break;
        case ZombieKill::Hits: ++killedByHits; break;
    }
}

void ZombieTally::WriteRunStats(nlohmann::json& run) const {
    run["zombiesKilled"] = {{"blow", killedByBlow},
                            {"painter", killedByPainter},
                            {"vacuum", killedByVacuum},
                            {"hits", killedByHits}};
    run["limbsBroken"] = limbsBroken;
}

}  // namespace game
