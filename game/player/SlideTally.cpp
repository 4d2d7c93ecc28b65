/*
 * Of returns the tally already on the manager's object or adds one there, so callers for the same
 * level share one count, which WriteRunStats puts in the run report.
 */
#include "game/player/SlideTally.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/level/GameManager.h"

namespace game {

ZUVO_COMPONENT(SlideTally, engine::Component) {
    t.Field("slidesRidden", &SlideTally::slidesRidden);
}

SlideTally& SlideTally::Of(GameManager& level) {
    if (SlideTally* tally = level.GetComponent<SlideTally>()) return *tally;
    return level.gameObject().AddComponent<SlideTally>();
}

void SlideTally::WriteRunStats(nlohmann::json& run) const {
    run["slidesRidden"] = slidesRidden;
}

}  // namespace game
