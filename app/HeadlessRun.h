#pragma once
// Runs the game without a window: fixed frame time, scripted input, a JSON report at the end.

#include <string>

#include "app/AppOptions.h"
#include "engine/reflect/Reflect.h"

#include <memory>

#include "engine/loop/World.h"

namespace engine {
class InputSource;
}

namespace app {

struct RunSummary {
    std::string scene;
    long frames = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    double wallSeconds = 0;
};

// The world a run plays in, from the command line (the screen size is the caller's).
engine::WorldConfig WorldConfigFor(const AppOptions& options, const std::string& contentDir);
// Reads the input script (when given), opens the content and starts the chosen or first scene.
// Returns false after printing one line that names what went wrong.
bool StartScene(engine::World& world, const AppOptions& options, const std::string& contentDir,
                std::unique_ptr<engine::InputSource>& script);

// Returns the process exit code: 0 after a run, 2 when the run could not start. Meant to end the
// process: the world it played in is left for the process's end to reclaim.
int RunHeadless(const AppOptions& options, const std::string& contentDir);

// Writes text to a file, or to standard output for "-"; false when the file cannot be written.
bool WriteOutput(const std::string& target, const std::string& text);

// The report of a finished run, and its text (bytes that are not UTF-8 replaced).
engine::Json BuildReport(engine::World& world, const RunSummary& summary);
std::string DumpReport(const engine::Json& report);

// Loads every content file and prints every error; exit code 0 when there are none, 1 otherwise.
int CheckContent(const std::string& contentDir);

}  // namespace app
