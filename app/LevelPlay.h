#pragma once
// Level selection, the player bot and several levels in a row (--level, --bot, --levels), and
// the run statistics they are judged by, for window and headless runs alike.

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/reflect/Reflect.h"

namespace engine {
class InputSource;
class World;
}  // namespace engine

namespace app {

// A whole number of 1 or more, nothing else ("abc", "0", "3x" and "" are refused).
bool ParseLevelNumber(const std::string& text, int& number);

// Called once the first scene is loaded and before the first frame: chooses the level, puts
// the bot in front of the input source (which may be null) and starts gathering run
// statistics. False after printing one line that names the problem.
bool StartLevelPlay(engine::World& world, const AppOptions& options,
                    std::unique_ptr<engine::InputSource>& source);

// The level end --until waits for: with --levels, the end of the last level asked for.
bool LevelEndReached(engine::World& world, const AppOptions& options);
// --levels K: the K-th level has ended, so the run should quit the normal way (which saves).
bool AllLevelsPlayed(engine::World& world, const AppOptions& options);

// The report's "run" (the level just played) and, with --levels, "levels" (every level).
void AddRunStats(engine::World& world, engine::Json& report);

}  // namespace app
