#pragma once
// Runs the game without a window: fixed frame time, scripted input, a JSON report at the end.

#include <string>

#include "app/AppOptions.h"
#include "engine/reflect/Reflect.h"

namespace engine {
class World;
}

namespace app {

struct RunSummary {
    std::string scene;
    long frames = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    double wallSeconds = 0;
};

// Returns the process exit code: 0 after a run, 2 when the run could not start.
int RunHeadless(const AppOptions& options, const std::string& contentDir);

// The report of a finished run.
engine::Json BuildReport(engine::World& world, const RunSummary& summary);

// Loads every content file and prints every error; exit code 0 when there are none, 1 otherwise.
int CheckContent(const std::string& contentDir);

}  // namespace app
