// zuvo: starts the game in a window, or headless for tests, level checks and benchmarks.

#include <cstdio>

#include "app/AppOptions.h"
#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    const std::string content = app::FindContentDir(options->contentDir, argc > 0 ? argv[0] : nullptr);
    if (options->checkContent) return app::CheckContent(content);
    if (!options->headless) {
        // Until the window layer lands every run is headless; a demo run shows the game is alive.
        std::printf("zuvo: no window layer in this build yet; running a headless demo\n");
        if (options->maxSeconds <= 0) options->maxSeconds = 10;
        if (options->reportFile.empty()) options->reportFile.assign(1, '-');  // "-": standard output
    }
    if (options->maxSeconds <= 0 && options->until.empty() && options->inputFile.empty()) options->maxSeconds = 30;
    return app::RunHeadless(*options, content);
}
