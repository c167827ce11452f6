// The start-up on the sample pack: from the native start entry to the end of
// the first frame that draws the title scene, with stored settings that mark
// the endless tutorial done (the title comes next, not the tutorial). Every
// start-up runs in a process of its own forked from this one, which has
// loaded nothing of the game, so each starts from the same empty state as a
// phone's: no data read, no texture decoded, no singleton made. Reports the
// median and worst start-up in ms, by the wall clock and by the process's own
// CPU time (which a machine shared with other work does not inflate), and the
// frames it took.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/FreshProcess.h"
#include "bench/support/PackLaunch.h"

namespace {

struct Measured {
    double wallMs = 0;
    double cpuMs = 0;
    int frames = 0;
};

// One start-up in a process of its own; false when it failed.
bool startOnce(Measured& out) {
    return freshprocess::run(
               [](const std::string& settings, Measured& m) {
                   packlaunch::LaunchedGame game(settings);
                   const double c0 = benchfigures::processCpuUs();
                   const auto t0 = std::chrono::steady_clock::now();
                   m.frames = game.startToTitle();
                   m.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                   m.cpuMs = (benchfigures::processCpuUs() - c0) / 1e3;
                   return true;
               },
               out) &&
           out.frames > 0;
}

void BM_startup_to_title(benchmark::State& state) {
    std::vector<double> wall, cpu;
    int frames = 0;
    for (auto _ : state) {
        Measured m;
        if (!startOnce(m)) {
            state.SkipWithError("the start-up did not reach the title scene");
            return;
        }
        state.SetIterationTime(m.wallMs / 1e3);
        wall.push_back(m.wallMs);
        cpu.push_back(m.cpuMs);
        frames = m.frames;
    }
    benchfigures::reportMedianAndWorst(state, wall, cpu, "ms");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_startup_to_title)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
