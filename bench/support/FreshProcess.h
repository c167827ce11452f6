#pragma once
// Runs a piece of a benchmark in a process of its own, forked from the
// benchmark's (which has loaded nothing of the game), so that every run
// starts from the same empty state as a phone's process: no data read, no
// texture decoded, no singleton made. The child gets a fresh settings folder
// (packlaunch::freshSettingsFolder, removed afterwards) and hands its result,
// plain data, back through a pipe. Header-only: each benchmark is one program.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "bench/support/PackLaunch.h"

namespace freshprocess {

// `body(settingsFolder, result)` runs in the child; true when it returned
// true, handed its result over and the child ended well.
template <typename Result, typename Body>
bool run(Body&& body, Result& out) {
    static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe as bytes");
    const std::string settings = packlaunch::freshSettingsFolder();
    if (settings.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Result r{};
        const bool ok = body(settings, r) && write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        // Nothing of the game is torn down: the process ends here.
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    bool ok = child > 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    if (child > 0) ok = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    std::error_code ec;
    std::filesystem::remove_all(settings, ec);
    return ok;
}

}  // namespace freshprocess
