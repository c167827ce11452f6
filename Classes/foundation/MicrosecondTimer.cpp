/*
 * Divides differences of steady-clock nanosecond readings by 1000.0, so fractions of a microsecond
 * survive; the running start and the laps are kept apart.
 */
#include "foundation/MicrosecondTimer.h"

#include <chrono>

MicrosecondTimer::MicrosecondTimer() : _start(time()), _lapStart(_start) {}

int64_t MicrosecondTimer::time() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double MicrosecondTimer::end() {
    // One reading ends this interval and starts the next, so successive intervals leave no gap.
    const int64_t now = time();
    const double micros = static_cast<double>(now - _start) / 1000.0;
    _start = now;
    return micros;
}

void MicrosecondTimer::beginAdd() { _lapStart = time(); }

void MicrosecondTimer::endAdd() { _sum += static_cast<double>(time() - _lapStart) / 1000.0; }
