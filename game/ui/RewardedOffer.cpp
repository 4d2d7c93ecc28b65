/*
 * Reports the placement to the publisher service, then fires onEarned within the same call.
 */
#include "game/ui/RewardedOffer.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"

namespace game {

void RewardedOffer::Show() {
    world().services().publisher().RewardedOffer(placement);
    // Fired last, so the offer is recorded before the reward handlers run.
    onEarned.Invoke();
}

ZUVO_COMPONENT(RewardedOffer, engine::Component) {
    t.Field("placement", &RewardedOffer::placement);
    t.Field("onEarned", &RewardedOffer::onEarned);
    t.Method("Show", &RewardedOffer::Show);
}

}  // namespace game
