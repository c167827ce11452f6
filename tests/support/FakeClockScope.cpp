/*
 * Swaps the process-wide clock for the member clock and undoes it on destruction.
 */
#include "support/FakeClockScope.h"

namespace testsupport {

FakeClockScope::FakeClockScope(int64_t micros, const std::string& timeZone) : _clock(micros) {
    engine::Clock::setInstance(&_clock);
    if (!timeZone.empty()) {
        engine::Clock::setTimeZone(timeZone);
        _zoneSet = true;
    }
}

FakeClockScope::~FakeClockScope() {
    // A clock that someone else installed in the meantime is left in place.
    if (engine::Clock::getInstance() == &_clock) engine::Clock::setInstance(nullptr);
    if (_zoneSet) engine::Clock::setTimeZone("");
}

}  // namespace testsupport
