#pragma once
// Installs a fake clock (and optionally a time zone) for the lifetime of the
// object; the system clock and the process's own zone come back afterwards,
// also when the test fails half way.

#include <string>

#include "engine/base/FakeClock.h"

namespace testsupport {

class FakeClockScope {
public:
    // `timeZone`: a TZ value such as "UTC0" or "CST-8"; empty keeps the zone.
    explicit FakeClockScope(int64_t micros = engine::FakeClock::kDefaultMicros, const std::string& timeZone = "");
    ~FakeClockScope();
    FakeClockScope(const FakeClockScope&) = delete;
    FakeClockScope& operator=(const FakeClockScope&) = delete;

    engine::FakeClock& clock() { return _clock; }

private:
    engine::FakeClock _clock;
    bool _zoneSet = false;
};

}  // namespace testsupport
