/*
 * Copies the position and rotation of place objects onto the opponent and the audience. Seating
 * runs at start, and again on each enable when isEnableOn is set, with a new random draw every
 * time.
 */
#include "game/effects/PlacementManager.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(PlacementManager, engine::Component) {
    t.Field("audienceCount", &PlacementManager::audienceCount);
    t.Field("places", &PlacementManager::places);
    t.Field("audiences", &PlacementManager::audiences);
    t.Field("opponent", &PlacementManager::opponent);
    t.Field("opponentPlace", &PlacementManager::opponentPlace);
    t.Field("isEnableOn", &PlacementManager::isEnableOn);
}

namespace {

void PutAt(engine::GameObject* who, const engine::GameObject* place) {
    if (!who || !place) return;
    who->transform().SetPosition(place->transform().Position());
    who->transform().SetRotation(place->transform().Rotation());
}

}  // namespace

void PlacementManager::Started() {
    Seat();
}

void PlacementManager::Enabled() {
    if (isEnableOn) Seat();
}

void PlacementManager::Seat() {
    PutAt(opponent.Get(), opponentPlace.Get());
    std::vector<int> free;
    // Holds indices of places still free; entries past the third place are never used.
    for (int i = 0; i < std::min<int>(kPlaces, static_cast<int>(places.size())); ++i) free.push_back(i);
    // The smallest count wins, so 5 wanted, 4 members and 3 places seat 3, and the draw below
    // never runs on an empty list.
    const int seated = std::min({audienceCount, static_cast<int>(audiences.size()), static_cast<int>(free.size())});
    for (int i = 0; i < seated; ++i) {
        const int pick = world().random().Range(0, static_cast<int>(free.size()));
        PutAt(audiences[static_cast<size_t>(i)].Get(), places[static_cast<size_t>(free[static_cast<size_t>(pick)])].Get());
        // Taking the drawn index out is what keeps two members off one place.
        free.erase(free.begin() + pick);
    }
}

}  // namespace game
