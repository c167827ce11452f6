#pragma once

#include <cstdint>

// Measures code with the monotonic clock: the time since the start (end()
// restarts it) and a sum of laps (beginAdd / endAdd).
class MicrosecondTimer {
public:
    // Records the start.
    MicrosecondTimer();

    // The monotonic clock in nanoseconds.
    static int64_t time();
    // Microseconds since the start; the start becomes now.
    double end();
    void beginAdd();
    // Adds the microseconds since beginAdd to the sum.
    void endAdd();
    double getAddValue() const { return _sum; }

private:
    int64_t _start;
    int64_t _lapStart;
    double _sum = 0;
};
