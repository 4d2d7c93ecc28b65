#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/LevelPlay.h"
#include "app/RunGuards.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptSource.h"
#include "engine/loop/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Services.h"

namespace app {

bool WriteOutput(const std::string& target, const std::string& text) {
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

std::string DumpReport(const engine::Json& report) {
    // Files and paths may carry any bytes; the report must stay valid JSON whatever they hold.
    return report.dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
}

engine::Json BuildReport(engine::World& world, const RunSummary& summary) {
    engine::Json report = engine::Json::object();
    report["scene"] = summary.scene;
    report["frames"] = summary.frames;
    report["gameSeconds"] = summary.gameSeconds;
    report["realSeconds"] = summary.realSeconds;
    report["wallSeconds"] = summary.wallSeconds;
    const engine::RunRecord& run = world.runRecord();
    report["outcome"] = run.outcome;
    report["level"] = run.level;
    report["levelAsset"] = run.levelAsset;
    report["seed"] = world.Config().seed;
    report["prefs"] = world.prefs().SnapshotOnDisk();
    engine::Json notifications = engine::Json::array();
    for (const auto& n : world.services().notifications().Pending())
        notifications.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"fireTime", n.fireTimeSeconds}});
    report["notifications"] = notifications;
    report["publisher"] = world.services().publisher().Events();
    engine::Json log = engine::Json::array();
    for (const auto& line : world.services().log().Lines()) log.push_back(line);
    report["log"] = log;
    // A long run keeps the latest lines and events; the report says how many went before them.
    if (long dropped = world.services().log().DroppedLines()) report["logLinesDropped"] = dropped;
    if (long dropped = world.services().publisher().DroppedEvents()) report["publisherEventsDropped"] = dropped;
    engine::Json errors = engine::Json::array();
    for (const auto& e : world.assets().Errors()) errors.push_back(e.ToString());
    report["contentErrors"] = errors;
    if (!world.ContentFailure().empty()) report["contentFailure"] = world.ContentFailure();
    AddRunStats(world, report);
    return report;
}

engine::WorldConfig WorldConfigFor(const AppOptions& options, const std::string& contentDir) {
    engine::WorldConfig config;
    config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    config.contentRoot = contentDir;
    config.seed = options.seed;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    return config;
}

bool StartScene(engine::World& world, const AppOptions& options, const std::string& contentDir,
                std::unique_ptr<engine::InputSource>& script) {
    if (auto problem = world.prefs().LoadProblem()) world.services().log().Log(*problem);
    if (!options.inputFile.empty()) {
        std::string error;
        auto loaded = engine::InputScript::Load(options.inputFile, error);
        if (!loaded) {
            std::fprintf(stderr, "zuvo: %s\n", error.c_str());
            return false;
        }
        script = std::make_unique<engine::InputScriptSource>(std::move(*loaded));
    }
    if (!world.assets().Open()) {
        std::fprintf(stderr, "zuvo: no usable content in %s\n", contentDir.c_str());
        return false;
    }
    const auto names = world.assets().SceneNames();
    const std::string scene = options.scene.empty() ? names.front() : options.scene;
    std::string error;
    if (!world.LoadSceneNow(scene, &error)) {
        std::fprintf(stderr, "zuvo: cannot start scene \"%s\": %s\n", scene.c_str(), error.c_str());
        return false;
    }
    return true;
}

namespace {

// The process ends right after its run, and its memory goes back with it: taking the world apart
// object by object (scenes, templates, components) is a large share of a short run. Everything a
// run must leave on disk (save, notifications, report) is written before this; no teardown writes
// anything. Held from a static, the world stays reachable, so leak checks see no leak.
void KeepUntilExit(std::unique_ptr<engine::World> world) {
    static auto& kept = *new std::vector<std::unique_ptr<engine::World>>;
    kept.push_back(std::move(world));
}

}  // namespace

int RunHeadless(const AppOptions& options, const std::string& contentDir) {
    engine::WorldConfig config = WorldConfigFor(options, contentDir);
    config.nothingDrawn = !options.drawWork;
    // Signals first: once the folder is locked, a quit signal already saves.
    CatchQuitSignals(/*headless=*/true);
    engine::DataDirLock lock;
    if (!LockDataFolder(config.dataDir, lock)) return 2;
    auto owned = std::make_unique<engine::World>(config);
    struct Keep {
        std::unique_ptr<engine::World>& world;
        ~Keep() { KeepUntilExit(std::move(world)); }
    } keep{owned};
    engine::World& world = *owned;
    ReportSaveFailures(world.prefs());
    std::unique_ptr<engine::InputSource> script;
    if (!StartScene(world, options, contentDir, script)) return 2;
    if (!StartLevelPlay(world, options, script)) return 2;
    if (script) world.input().SetSource(std::move(script));

    const float dt = static_cast<float>(options.fixedDt);
    const auto wallStart = std::chrono::steady_clock::now();
    // Half a frame of slack, so 5 seconds at 1/60 is exactly 300 frames.
    const double limit = options.maxSeconds > 0 ? options.maxSeconds - options.fixedDt * 0.5 : 0;
    while (!world.QuitRequested()) {
        // The level will never come: end the run with the reason instead of waiting for ever.
        if (!world.ContentFailure().empty()) break;
        if (limit > 0 && world.time().RealtimeSinceStartup() >= limit) break;
        if (options.until == "level-end" && LevelEndReached(world, options)) break;
        world.Step(dt);
        // A quit signal (a terminal closed, a kill from a script) ends the run as the player
        // quitting would, after the frame it came in: the game saves, and the report is written.
        if (QuitSignalled() || AllLevelsPlayed(world, options)) world.Quit();
    }
    // The run just stops, like an app killed in the background: only a scripted "quit" (or
    // "pause") event, or the end of --levels, lets the game save, so a report shows what a
    // crash would leave on disk.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    RunSummary summary{world.ActiveScene().Name(), world.time().FrameCount(), world.time().GameTime(),
                       world.time().RealtimeSinceStartup(), wall};
    if (!options.reportFile.empty() &&
        !WriteOutput(options.reportFile, DumpReport(BuildReport(world, summary)))) {
        std::fprintf(stderr, "zuvo: cannot write the report to %s\n", options.reportFile.c_str());
        return 2;
    }
    if (options.reportFile != "-")
        std::printf(
            "zuvo: ran \"%s\" headless: %ld frames, %.2f game s, %.2f real s in %.3f wall s, outcome %s\n",
            summary.scene.c_str(), summary.frames, summary.gameSeconds, summary.realSeconds, wall,
            world.runRecord().outcome.c_str());
    if (!world.ContentFailure().empty()) {
        std::fprintf(stderr, "zuvo: the game cannot go on: %s\n", world.ContentFailure().c_str());
        return 4;
    }
    return SaveOutcome(world.prefs());
}

int CheckContent(const std::string& contentDir) {
    engine::WorldConfig config;
    config.contentRoot = contentDir;
    engine::World world(config);
    const auto errors = world.assets().CheckAll();
    if (errors.empty()) {
        std::printf("content OK: %s (%zu scenes)\n", contentDir.c_str(), world.assets().SceneNames().size());
        return 0;
    }
    std::printf("content has %zu error(s):\n", errors.size());
    for (const auto& e : errors) std::printf("  %s\n", e.ToString().c_str());
    return 1;
}

}  // namespace app
