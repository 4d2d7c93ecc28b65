#include "game/shell/ZuvoGamesUtility.h"

#include <algorithm>

#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

std::string ZuvoGamesUtility::GetUserId(engine::World& world) {
    engine::PreferenceStore& prefs = world.prefs();
    // An empty text (or a value stored as another kind) is no id: make a real one.
    if (prefs.HasKey(kUserIdKey)) {
        std::string stored = prefs.GetString(kUserIdKey);
        if (!stored.empty()) return stored;
    }
    std::string id = world.random().Uuid4();
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    prefs.SetString(kUserIdKey, id);
    prefs.Save();
    return id;
}

}  // namespace game
