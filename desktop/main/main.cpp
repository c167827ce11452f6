// blockpuzzle: runs the game headless on the platform stand-ins.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = desktop::parseRunnerOptions(args);
    // A bad command line prints its error and the usage to stderr and exits with 2; requested help
    // goes to stdout and exits with 0, so callers can tell them apart.
    if (!parsed.options) {
        std::fprintf(stderr, "blockpuzzle: %s\n%s", parsed.error.c_str(), desktop::runnerUsage().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(desktop::runnerUsage().c_str(), stdout);
        return 0;
    }
    return desktop::runGame(*parsed.options);
}
