/*
 * Ties each difficulty value to a string key, so reflection can reach it by name.
 */
#include "game/level/DifficultySetup.h"

#include "engine/reflect/Reflect.h"

namespace game {

ZUVO_RECORD(DifficultySetup) {
    t.Field("enemyMaxMissChance", &DifficultySetup::enemyMaxMissChance);
    // The key is spelled like the member, and data refers to the key, so changing the string would
    // cut off values stored under it.
    t.Field("damageMultiplayer", &DifficultySetup::damageMultiplayer);
    t.Field("enemyMinHealth", &DifficultySetup::enemyMinHealth);
    t.Field("enemyMaxHealth", &DifficultySetup::enemyMaxHealth);
    t.Field("enemyMaxArmourCount", &DifficultySetup::enemyMaxArmourCount);
    t.Field("maximumEnemyInScene", &DifficultySetup::maximumEnemyInScene);
    t.Field("zombieMinHealth", &DifficultySetup::zombieMinHealth);
    t.Field("zombieMaxHealth", &DifficultySetup::zombieMaxHealth);
    t.Field("maximumZombieInScene", &DifficultySetup::maximumZombieInScene);
}

}  // namespace game
