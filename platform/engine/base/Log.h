#pragma once
// The engine log. `log` formats printf-style and hands one line (without a
// trailing newline) to the sink. The default sink writes the line and a
// newline to stdout. Safe to call from any thread; the sink is called under a
// lock, one line at a time.

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; an empty function restores the default (stdout).
void setLogSink(LogSink sink);

}  // namespace engine
