#pragma once
// Difficulty values a level may carry; kept so configuration assets keep their shape.

namespace game {

struct DifficultySetup {
    int enemyMaxMissChance = 3;
    float damageMultiplayer = 0.5f;
    float enemyMinHealth = 0;
    float enemyMaxHealth = 0;
    int enemyMaxArmourCount = 0;
    int maximumEnemyInScene = 2;
    float zombieMinHealth = 0;
    float zombieMaxHealth = 0;
    int maximumZombieInScene = 2;
};

}  // namespace game
