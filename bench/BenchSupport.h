#pragma once
// What the level benchmarks share: a save folder of their own for each world, and this thread's
// CPU clock.

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace bench {

// The folders made below, removed when the benchmark program ends: a run makes thousands.
struct MadeDirs {
    std::vector<std::filesystem::path> paths;
    ~MadeDirs() {
        std::error_code ignored;
        for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
    }
};

// An empty data folder for each world, so every run starts as a first start at level 1.
inline std::string FreshDataDir(std::string_view kind) {
    static MadeDirs made;
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() / ("zuvo-" + std::string(kind) + "-bench-" +
                                                         std::to_string(::getpid()) + "-" +
                                                         std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    made.paths.push_back(dir);
    return dir.string();
}

// On a shared machine wall time measures the neighbours too; this thread's CPU time does not.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench
