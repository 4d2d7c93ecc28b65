#pragma once
// The command line of the zuvo executable.

#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    bool checkContent = false;
    bool drawWork = false;    // headless: still do the work that only feeds the picture
    std::string dataDir;      // default: the XDG data directory
    std::string contentDir;   // default: the content folder shipped with the build
    // Without --seed: the seed of the --input recording, else one from the clock, so random
    // mode differs from launch to launch while a run can still be replayed with the seed.
    unsigned long long seed = 1;
    bool seedGiven = false;
    std::string scene;        // default: the first scene of the project
    std::string inputFile;
    std::string until;        // "", "level-end" or "quit"
    double maxSeconds = 0;    // real seconds; 0: no limit
    double fixedDt = 1.0 / 60.0;
    std::string reportFile;   // "-" for standard output
    int screenWidth = 1080;
    int screenHeight = 1920;
    int windowWidth = 0;       // window size in points; 0: fit the display's height at 9:16
    int windowHeight = 0;
    long frames = 0;           // stop after this many frames; 0: no limit
    bool offscreen = false;    // draw without a visible window
    std::string screenshot;    // PNG of the last frame drawn
    std::string recordFile;    // the live input, written as an input script
    int level = 0;             // level number to start on; 0: the saved one
    int levels = 0;            // levels to play in a row, then quit; 0: no such limit
    std::string bot;           // "", "win", "lose", "lose:CAUSE" or "idle"
};

// Parses argv. On --help or a bad argument, returns nullopt and sets exitCode (0 or 2) after
// printing help or one line naming the problem.
std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode);

// $XDG_DATA_HOME/zuvo, else ~/.local/share/zuvo, else ./zuvo-data.
std::string DefaultDataDir();
// The content folder: --content, else the one next to the executable, else the source tree's.
std::string FindContentDir(const std::string& given, const char* argv0);

}  // namespace app
