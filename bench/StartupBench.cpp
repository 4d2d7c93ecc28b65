// Starting a level from nothing: a whole headless process that plays one frame (loading the
// program, reading the content, building the level, leaving), and the same start inside a process
// whose parsed content is already at hand.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/loop/World.h"
#include "game/level/LevelSelection.h"

extern char** environ;

namespace {

std::string FreshDataDir(const char* what) {
    auto dir = std::filesystem::temp_directory_path() / ("zuvo-bench-" + std::string(what) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

double ChildrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// zuvo --headless --level N --frames 1 with a fresh save; the time is the child's CPU time.
void BM_OneFrameProcess(benchmark::State& state) {
    const std::string place = std::to_string(state.range(0));
    const std::string data = FreshDataDir("process");
    const std::string report = data + "-report.json";
    std::vector<std::string> args = {ZUVO_BENCH_BINARY, "--headless", "--data-dir", data, "--level", place,
                                     "--frames", "1", "--report", report};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const double before = ChildrenCpuSeconds();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the one-frame process failed");
            break;
        }
        state.SetIterationTime(ChildrenCpuSeconds() - before);
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(data);
    std::filesystem::remove(report);
}
BENCHMARK(BM_OneFrameProcess)->Arg(1)->Arg(4)->Arg(13)->Arg(14)->Arg(18)->UseManualTime()->Unit(benchmark::kMillisecond);

// A fresh world as the headless run starts one: open the content, load the first scene, select
// the level, one frame (which loads the level). Parsed
// files stay cached across iterations as they do across levels of one process.
void BM_LevelColdStartInProcess(benchmark::State& state) {
    const std::string data = FreshDataDir("inprocess");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        engine::WorldConfig config;
        config.contentRoot = ZUVO_BENCH_CONTENT;
        config.dataDir = data;
        state.ResumeTiming();
        auto world = std::make_unique<engine::World>(config);
        if (!world->assets().Open() || !world->LoadSceneNow(world->assets().SceneNames().front()) ||
            !game::SelectLevel(*world, static_cast<int>(state.range(0))).empty()) {
            state.SkipWithError("the level does not start");
            break;
        }
        world->Step(1.0f / 60.0f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelColdStartInProcess)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond);

}  // namespace
