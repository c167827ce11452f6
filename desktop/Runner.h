#pragma once
#include <functional>

#include "desktop/RunnerOptions.h"

namespace desktop {

// Starts the engine and the game with the given options and steps frames of
// 1/60 s until the frame count is reached or the director ends. Returns the
// process exit code. `startEntry` is the platform's native start entry that
// makes the application object (the game's own by default; tests pass one
// that keeps an application of their own).
int runGame(const RunnerOptions& options, const std::function<void()>& startEntry = nullptr);

}  // namespace desktop
