#pragma once
#include "desktop/RunnerOptions.h"

namespace desktop {

// Starts the engine and the game with the given options and steps frames of
// 1/60 s until the frame count is reached or the director ends. Returns the
// process exit code.
int runGame(const RunnerOptions& options);

}  // namespace desktop
