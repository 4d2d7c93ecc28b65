#pragma once
// Runs the game in a window (or offscreen): live input, drawing, sound and rumble on the
// devices there are, the same world and report as a headless run.
//
// A visible window steps the game by the real frame time. Offscreen runs, recordings and
// script replays step by the fixed frame time (--fixed-dt) instead, so what they do replays
// frame for frame: a session recorded with --record plays back with --input to the same report
// (a session closed with the window's close button ends the replay by itself; one cut off by
// --frames or --max-seconds needs the same limit again).

#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace app {

// The exit code of the run, or nullopt (with why set) when no window could be opened, so the
// caller can fall back to a headless run.
std::optional<int> RunWindow(const AppOptions& options, const std::string& contentDir, std::string* why);

}  // namespace app
