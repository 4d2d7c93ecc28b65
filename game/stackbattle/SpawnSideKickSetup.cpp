/*
 * Registers the side-kick skin enum and the component's three spawn settings with the engine's
 * reflection by name; nothing here acts on them.
 */
#include "game/stackbattle/SpawnSideKickSetup.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_ENUM(SideKickSkinType, "StandartSideKick");

ZUVO_COMPONENT(SpawnSideKickSetup, engine::Component) {
    t.Field("spawnSideKickSkinTypes", &SpawnSideKickSetup::spawnSideKickSkinTypes);
    t.Field("sideKickSpawnCount", &SpawnSideKickSetup::sideKickSpawnCount);
    t.Field("sideKicksHasGrenade", &SpawnSideKickSetup::sideKicksHasGrenade);
}

}  // namespace game
