/*
 * Turns the command line into an AppOptions and finds the folders a run works in. ParseOptions has
 * the library fill what it can convert and check by itself, then turns the seed, sizes and level,
 * taken as text, into numbers, and refuses a scene that clashes with the level. A refusal prints a
 * line on stderr, sets exit code 2 and returns nullopt, so a caller that gets options can rely on
 * their ranges. DefaultDataDir and FindContentDir work apart from the parser, from the environment
 * and the file system.
 */
#include "app/AppOptions.h"
#include "app/LevelPlay.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "engine/input/InputScript.h"
#include "game/bot/Bot.h"

namespace app {

namespace fs = std::filesystem;

namespace {

unsigned long long SeedWithoutOption(const std::string& inputFile) {
    if (!inputFile.empty()) {
        std::string ignored;  // a bad script is reported when the run reads it
        // A script without a seed falls through to the clock, like one that does not load. Only
        // the seed is taken here; StartScene loads the file again to play it.
        if (auto script = engine::InputScript::Load(inputFile, ignored); script && script->seed) return *script->seed;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds, so that two launches within the same second still get different seeds.
    return static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Checks of option values in plain words. Each refuses NaN and infinity, which pass the library's
// range checks and would leave a run that never ends.
std::optional<double> FiniteNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // The end test refuses trailing text such as "5s". Empty text needs its own test, as strtod
    // then stops at begin, which is also begin + 0. ERANGE catches "1e999"; isfinite catches a
    // typed "inf" or "nan".
    if (text.empty() || end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

CLI::Validator NumberAbove0() {
    return CLI::Validator(
        [](std::string& text) {
            auto value = FiniteNumber(text);
            // The library reads an empty string as accepted and anything else as the error to
            // show.
            return value && *value > 0 ? std::string() : "expected a number above 0, got \"" + text + "\"";
        },
        "NUMBER > 0");
}

CLI::Validator WholeNumberFrom1() {
    return CLI::Validator(
        [](std::string& text) {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" are refused, and
            // "12x" fails because it stops at the x. The upper limit keeps the value within the
            // int that --levels is stored in: 2147483648 is refused.
            return !text.empty() && error == std::errc() && stop == end && value >= 1 && value <= INT32_MAX
                       ? std::string()
                       : "expected a whole number of 1 or more, got \"" + text + "\"";
        },
        "WHOLE NUMBER >= 1");
}

CLI::Validator FrameTime() {
    return CLI::Validator(
        [](std::string& text) {
            auto value = FiniteNumber(text);
            return value && *value >= 0.0001 && *value <= 1.0
                       ? std::string()
                       : "expected a frame time from 0.0001 to 1 second, got \"" + text + "\"";
        },
        "SECONDS");
}

// The bot and the interface need room to drag and lay out; below this a run cannot be played.
constexpr int kMinScreenSide = 100;
constexpr int kMaxScreenSide = 16384;

// "WxH" with each side in range; false after one line naming the option.
bool ParseSize(const char* option, const std::string& text, int& width, int& height) {
    std::smatch m;
    // Five digits at most keep the numbers within reach of stoi below, which would throw on one
    // too large for an int; the largest that gets there is 99999.
    const std::regex pattern("^([0-9]{1,5})x([0-9]{1,5})$");
    if (!std::regex_match(text, m, pattern)) {
        std::fprintf(stderr, "zuvo: %s: expected WxH such as 1080x1920, got \"%s\"\n", option, text.c_str());
        return false;
    }
    const int w = std::stoi(m[1]);
    const int h = std::stoi(m[2]);
    // The shorter side is held to the minimum and the longer to the maximum, which covers both
    // sides in either orientation: 1080x90 fails on 90, 20000x1080 on 20000.
    if (std::min(w, h) < kMinScreenSide || std::max(w, h) > kMaxScreenSide) {
        std::fprintf(stderr, "zuvo: %s: each side must be from %d to %d pixels, got \"%s\"\n", option,
                     kMinScreenSide, kMaxScreenSide, text.c_str());
        return false;
    }
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = w;
    height = h;
    return true;
}

}  // namespace

std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    AppOptions o;
    std::string screen;
    std::string level;
    // The parser keeps references to o and to the text variables below and writes through them in
    // parse(), so they must all still be alive at that call.
    CLI::App cli{"zuvo: a one-finger runner and stack-battle game.\n"
                 "Plays in a window by default; --headless runs the same game without one."};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device");
    cli.add_flag("--draw-work", o.drawWork,
                 "Headless: still do the work that only feeds the picture (to compare runs with and without it)");
    cli.add_flag("--check-content", o.checkContent, "Load every content file, list every error, exit non-zero on any");
    // An empty folder is refused because WorldConfigFor reads an empty dataDir as "not given" and
    // would quietly use the default.
    cli.add_option("--data-dir", o.dataDir, "Where saves and notifications are kept (default: XDG data dir)")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("must not be empty") : std::string(); });
    cli.add_option("--content", o.contentDir, "The content folder")->check(CLI::ExistingDirectory);
    std::string seedText;
    auto* seedOption =
        cli.add_option("--seed", seedText, "Seed of every random draw, 0 to 2^64-1 (default: the recording's, else the clock)");
    cli.add_option("--scene", o.scene, "Scene to start in (default: the first scene)");
    cli.add_option("--input", o.inputFile, "Input script (JSON) to play")->check(CLI::ExistingFile);
    cli.add_option("--until", o.until, "Stop when the level ends or the app quits")
        ->check(CLI::IsMember({"level-end", "quit"}));
    // 0 has to be refused here, since a maxSeconds of 0 means no limit to the run loop.
    cli.add_option("--max-seconds", o.maxSeconds, "Stop after this many seconds of real time")
        ->check(NumberAbove0());
    cli.add_option("--fixed-dt", o.fixedDt, "Frame time of a headless run in seconds (default 1/60)")
        ->check(FrameTime());
    cli.add_option("--report", o.reportFile, "Write a JSON report of the run to FILE, or - for standard output");
    cli.add_option("--screen", screen, "Screen size of a headless run, WxH (default 1080x1920)");
    std::string window;
    cli.add_option("--window", window, "Window size, WxH (default: as tall as the display allows, at 9:16)");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(WholeNumberFrom1());
    cli.add_flag("--offscreen", o.offscreen, "Draw without a visible window (for pictures and benchmarks)");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame drawn to FILE as PNG");
    cli.add_option("--record", o.recordFile, "Write the window's input to FILE as an input script for --input");
    CLI::Option* levelOption =
        cli.add_option("--level", level, "Start the Level scene on this level number (1 or more)");
    cli.add_option("--levels", o.levels, "Play this many levels in a row through the end screens, then quit")
        ->check(WholeNumberFrom1());
    // The order is parsed here only to refuse a bad one before anything starts; the text is what
    // gets stored, and StartLevelPlay parses it again.
    cli.add_option("--bot", o.bot,
                   "Let the bot play: win, lose, lose:CAUSE (e.g. lose:water), human[:novice|casual|skilled] or idle")
        ->check([](const std::string& text) {
            std::string problem;
            return game::bot::ParseBotOrder(text, problem) ? std::string() : problem;
        });
    try {
        // The request for help is itself a kind of ParseError, so its handler must come first; in
        // the other order --help would print an error and exit with 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "zuvo: %s (see --help)\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    o.seedGiven = seedOption->count() > 0;
    if (o.seedGiven) {
        const char* end = seedText.data() + seedText.size();
        // Parsing into an unsigned type refuses a minus sign, and 18446744073709551616, one past
        // the largest value, comes back as a range error instead of wrapping round to 0.
        const auto [stop, error] = std::from_chars(seedText.data(), end, o.seed);
        if (seedText.empty() || error != std::errc() || stop != end) {
            std::fprintf(stderr, "zuvo: --seed: expected a whole number from 0 to 18446744073709551615, got \"%s\"\n",
                         seedText.c_str());
            exitCode = 2;
            return std::nullopt;
        }
    }
    // By now the parser has checked that the input file exists. With --seed given, the recording's
    // own seed is not looked at.
    if (!o.seedGiven) o.seed = SeedWithoutOption(o.inputFile);
    if (!screen.empty() && !ParseSize("--screen", screen, o.screenWidth, o.screenHeight)) {
        exitCode = 2;
        return std::nullopt;
    }
    if (!window.empty() && !ParseSize("--window", window, o.windowWidth, o.windowHeight)) {
        exitCode = 2;
        return std::nullopt;
    }
    // Asks whether the option was given, not whether its text is empty, so that --level "" is
    // refused instead of ignored.
    if (levelOption->count() > 0 && !ParseLevelNumber(level, o.level)) {
        std::fprintf(stderr, "zuvo: --level: expected a level number of 1 or more, got \"%s\"\n", level.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    if (o.level > 0 && !o.scene.empty() && o.scene != "Level") {
        std::fprintf(stderr, "zuvo: --level plays the Level scene, not \"%s\"\n", o.scene.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    // Without this, an empty scene would make StartScene take the first scene of the project.
    if (o.level > 0) o.scene = "Level";
    return o;
}

// A relative XDG_DATA_HOME such as "data" is passed over like an unset one, because it would move
// the saves with the working directory. Only the last resort, with no usable HOME either, is
// relative.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "zuvo").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/zuvo").string();
    return "zuvo-data";
}

// A given folder is returned as it is. Otherwise a folder counts only if it holds project.json:
// for /opt/zuvo/bin/zuvo the search tries /opt/zuvo/bin/content, then /opt/zuvo/content. The final
// "content" is returned untested, and StartScene reports it if it cannot be opened.
std::string FindContentDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    // canonical follows symbolic links, so a link to the executable still leads to the content
    // beside the real file.
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    // ec must be read before the searches below reuse it.
    const fs::path base = ec ? fs::path(argv0 ? argv0 : "").parent_path() : exe.parent_path();
    for (const fs::path& candidate : {base / "content", base.parent_path() / "content"})
        if (fs::is_regular_file(candidate / "project.json", ec)) return candidate.string();
#ifdef ZUVO_SOURCE_CONTENT
    if (fs::is_regular_file(fs::path(ZUVO_SOURCE_CONTENT) / "project.json", ec)) return ZUVO_SOURCE_CONTENT;
#endif
    return "content";
}

}  // namespace app
