#pragma once
// A settable clock for tests. Starts at a realistic present-day time
// (2026-05-20 09:30:15.250 UTC, a Wednesday) unless given another.

#include "engine/base/Clock.h"

namespace engine {

class FakeClock : public Clock {
public:
    static constexpr int64_t kDefaultMicros = 1779269415LL * 1000000LL + 250000LL;

    explicit FakeClock(int64_t micros = kDefaultMicros) : _micros(micros) {}

    int64_t nowMicroseconds() const override { return _micros; }
    void setMicroseconds(int64_t micros) { _micros = micros; }
    void setSeconds(time_t seconds) { _micros = int64_t(seconds) * 1000000LL; }
    void advanceMicroseconds(int64_t micros) { _micros += micros; }
    void advanceSeconds(double seconds) { _micros += int64_t(seconds * 1e6); }

private:
    int64_t _micros;
};

}  // namespace engine
