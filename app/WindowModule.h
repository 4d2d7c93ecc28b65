#pragma once
// The window side of the executable lives in a module next to it (zuvo-window.so), loaded only
// when a run opens a window or draws offscreen. A headless run never loads it, and so never
// maps the window, drawing and sound libraries.

#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace app {

// Loads the module and runs the game in a window (see WindowRun.h). nullopt with why set when
// the module cannot be loaded or no window can be opened.
std::optional<int> RunInWindow(const AppOptions& options, const std::string& contentDir, std::string* why);

}  // namespace app

// What the module exports.
extern "C" {
bool zuvo_run_window(const app::AppOptions* options, const std::string* contentDir, std::string* why,
                     int* exitCode);
}
