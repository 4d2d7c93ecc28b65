// zuvo: starts the game in a window, or headless for tests, level checks and benchmarks.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/AppOptions.h"
#include "app/HeadlessRun.h"
#include "app/WindowModule.h"
#include "engine/window/Desktop.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    const std::string content = app::FindContentDir(options->contentDir, argc > 0 ? argv[0] : nullptr);
    if (options->checkContent) return app::CheckContent(content);
    if (options->headless &&
        (options->offscreen || !options->screenshot.empty() || !options->recordFile.empty())) {
        std::fprintf(stderr, "zuvo: --offscreen, --screenshot and --record need a window, not --headless\n");
        return 2;
    }
    if (!options->recordFile.empty()) {
        // A recording is written when the run ends; a path that cannot take it must say so now,
        // not after the play it would have kept. The file is not emptied, in case it is also the
        // --input being replayed.
        const int fd = ::open(options->recordFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "zuvo: --record: cannot write %s: %s\n", options->recordFile.c_str(),
                         std::strerror(errno));
            return 2;
        }
        ::close(fd);
    }
    if (!options->headless) {
        if (options->offscreen || engine::DesktopAvailable()) {
            // Offscreen runs end as headless ones do; a visible window runs until it is closed.
            if (options->offscreen && options->frames <= 0 && options->maxSeconds <= 0 &&
                options->until.empty() && options->inputFile.empty() && options->levels <= 0)
                options->maxSeconds = 30;
            std::string why;
            if (auto code = app::RunInWindow(*options, content, &why)) return *code;
            std::fprintf(stderr, "zuvo: cannot open a window: %s\n", why.c_str());
            if (options->offscreen || !options->screenshot.empty() || !options->recordFile.empty()) return 2;
        }
        // No desktop: a short headless demo shows the game is alive.
        std::printf("zuvo: no window here; running a headless demo\n");
        // It plays the first level with a couple of swipes until its end screen opens.
        const std::string demoInput = content + "/demo-input.json";
        if (options->inputFile.empty() && std::filesystem::exists(demoInput)) {
            options->inputFile = demoInput;
            if (options->until.empty()) options->until = "level-end";
        }
        if (options->maxSeconds <= 0) options->maxSeconds = 90;
        if (options->reportFile.empty()) options->reportFile.assign(1, '-');  // "-": standard output
        // The demo is not the player's game: its level end must not count as their progress.
        if (options->dataDir.empty()) {
            char folder[] = "/tmp/zuvo-demo-XXXXXX";
            if (::mkdtemp(folder)) {
                options->dataDir = folder;
                std::printf("zuvo: the demo saves into a throwaway folder, %s, not into your saved game\n", folder);
            }
        }
    } else if (options->inputFile.empty() && options->bot.empty() && options->maxSeconds <= 0 &&
               options->frames <= 0) {
        // Nothing will touch the screen: a level would wait for its first drag for ever.
        options->maxSeconds = 30;
        std::fprintf(stderr, "zuvo: no --input and no --bot, so nothing plays this headless run; it stops after "
                             "%.0f s (set --max-seconds to change that)\n",
                     options->maxSeconds);
    }
    // A headless run counts frames by its fixed frame time.
    if (options->frames > 0) options->maxSeconds = static_cast<double>(options->frames) * options->fixedDt;
    // A run with an end of its own (--until, a script, --levels) is not cut short.
    if (options->maxSeconds <= 0 && options->until.empty() && options->inputFile.empty() &&
        options->levels <= 0)
        options->maxSeconds = 30;
    return app::RunHeadless(*options, content);
}
