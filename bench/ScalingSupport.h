#pragma once
// What the scaling benchmarks share: each takes its count as the benchmark's argument, times
// every frame on this thread's CPU clock and reports the median frame and its cost per unit, so
// scripts/bench.sh can line the counts of one row up and show how the cost per unit grows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BenchSupport.h"

namespace bench {

class FrameClock {
public:
    // Not inlined, so an instruction count can be taken of the frames alone
    // (valgrind --tool=callgrind --toggle-collect='*FrameClock::Time*').
    template <class Frame>
    [[gnu::noinline]] double Time(Frame&& frame) {
        const double start = ThreadCpuSeconds();
        frame();
        const double us = (ThreadCpuSeconds() - start) * 1e6;
        Add(us);
        return us;
    }
    void Add(double us) { us_.push_back(us); }
    double Median() {
        if (us_.empty()) return 0;
        std::nth_element(us_.begin(), us_.begin() + static_cast<long>(us_.size() / 2), us_.end());
        return us_[us_.size() / 2];
    }

private:
    std::vector<double> us_;
};

// units: what the row counts (soldiers, bullets in flight, zombies chasing, ...).
inline void ReportPerUnit(benchmark::State& state, FrameClock& frames, double units) {
    const double median = frames.Median();
    state.counters["frame_us"] = median;
    state.counters["units"] = units;
    state.counters["perUnit_us"] = units > 0 ? median / units : 0;
}

}  // namespace bench
