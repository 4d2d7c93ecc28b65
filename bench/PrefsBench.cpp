// Opening a preference store of many keys, as every start does; it must grow linearly.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {

// Filling and saving happen once, outside the timed loop. Each iteration then opens the same
// directory with a new store, and the one key lookup keeps the loaded result in use.
void BM_PreferenceStoreLoad(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("zuvo-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::PreferenceStore store(dir.string());
        for (long i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), static_cast<int>(i));
        store.Save();
    }
    for (auto _ : state) {
        engine::PreferenceStore store(dir.string());
        benchmark::DoNotOptimize(store.HasKey("key0"));
    }
    // The key count is the N that Complexity() fits its curve to, over runs of 1000, 10000 and
    // 100000 keys.
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreLoad)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
