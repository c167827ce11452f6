#pragma once
// The figures a timing benchmark reports beside Google Benchmark's mean: the
// median and the worst of its own measurements, by the wall clock and by CPU
// time, and the CPU clocks it reads. Header-only: each benchmark is one
// program.

#include <benchmark/benchmark.h>

#include <ctime>

#include <algorithm>
#include <string>
#include <vector>

namespace benchfigures {

// CPU time used so far, in us: by this thread, or by the whole process.
inline double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}
inline double processCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Counters "median_<unit>", "worst_<unit>", "cpu_median_<unit>" and
// "cpu_worst_<unit>"; nothing for an empty run.
inline void reportMedianAndWorst(benchmark::State& state, std::vector<double> wall, std::vector<double> cpu,
                                 const std::string& unit) {
    if (wall.empty() || cpu.empty()) return;
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_" + unit] = wall[wall.size() / 2];
    state.counters["worst_" + unit] = wall.back();
    state.counters["cpu_median_" + unit] = cpu[cpu.size() / 2];
    state.counters["cpu_worst_" + unit] = cpu.back();
}

}  // namespace benchfigures
