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
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/PackLaunch.h"

namespace {

struct Measured {
    double wallMs = 0;
    double cpuMs = 0;
    int frames = 0;
};

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One start-up in a child process; false when the child failed.
bool startOnce(Measured& out) {
    const std::string settings = packlaunch::freshSettingsFolder();
    if (settings.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Measured m;
        {
            packlaunch::LaunchedGame game(settings);
            const double c0 = processCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            m.frames = game.startToTitle();
            m.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            m.cpuMs = processCpuMs() - c0;
        }
        const bool written = write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        // Nothing of the game is torn down: the process ends here.
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    bool ok = child > 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    if (child > 0) ok = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    std::error_code ec;
    std::filesystem::remove_all(settings, ec);
    return ok && out.frames > 0;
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
