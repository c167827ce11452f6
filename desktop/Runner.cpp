#include "desktop/Runner.h"

#include <cstdio>

namespace desktop {

int runGame(const RunnerOptions& options) {
    // The engine and the game are wired in here as they land; until then the
    // runner steps empty frames.
    long frames = options.frames < 0 ? 1 : options.frames;
    for (long i = 0; i < frames; ++i) {
    }
    std::printf("blockpuzzle: ran %ld frames\n", frames);
    return 0;
}

}  // namespace desktop
