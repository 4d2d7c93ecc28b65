/*
 * Initialises the analytics service at creation and then passes it the user id, in that order, so
 * the id goes to a started service.
 */
#include "game/shell/AnalyticsStartup.h"

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Services.h"
#include "game/shell/ZuvoGamesUtility.h"

namespace game {

ZUVO_COMPONENT(AnalyticsStartup, engine::Component) {}

void AnalyticsStartup::Created() {
    engine::Analytics& analytics = world().services().analytics();
    analytics.Initialise();
    analytics.SetCustomUserId(ZuvoGamesUtility::GetUserId(world()));
}

}  // namespace game
