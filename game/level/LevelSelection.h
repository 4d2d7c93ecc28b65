#pragma once
// Starts the game at a chosen level number, as if the saved record said so: the level start-up
// maps the number through the level order as it always does. Past the end of the order the
// record is what playing through it leaves (the last level, random mode), so a random level is
// drawn. Only the record in memory changes; it is written when the app pauses or quits, as ever.

#include <string>

namespace engine {
class World;
}

namespace game {

// Empty on success, else why no level can be chosen. previousLevel receives the saved level
// number the choice replaces (a lower choice is what the record holds when it is next saved).
std::string SelectLevel(engine::World& world, int levelNumber, int* previousLevel = nullptr);

}  // namespace game
