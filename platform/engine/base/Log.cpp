/*
 * Formats a printf-style message into one line and, under a mutex shared with the sink setter,
 * passes it to the installed sink or to stdout.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Function-local statics are built on first use, so logging works even from another file's static
// initialiser.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}
}  // namespace

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf consumes its va_list, so the first pass takes the copy and `args` stays fresh for
    // a second.
    va_copy(copy, args);
    // Most lines fit a small buffer: formatted once; a longer one again at
    // its length.
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0 && static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), size_t(n));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    // The mutex is not recursive: a sink must not call log or setLogSink.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sinkSlot()) {
        sinkSlot()(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

}  // namespace engine
