#pragma once
// Wall clock and local calendar.
//
// All engine and game code reads the time through Clock::getInstance(), so a
// test can install a FakeClock. The calendar functions follow the C library
// (`localtime`, `mktime`, `strftime`) in the time zone set with setTimeZone
// (a TZ value such as "UTC0", "CST-8" or "Europe/Berlin"; empty: the
// process's own zone).

#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // Microseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t nowMicroseconds() const;

    // The clock in use: the system clock unless one was installed.
    static Clock* getInstance();
    // Installs a clock (not owned); null restores the system clock.
    static void setInstance(Clock* clock);

    // Shorthands reading the installed clock.
    static int64_t nowMicros() { return getInstance()->nowMicroseconds(); }
    static time_t nowSeconds();
    // gettimeofday-style split of the current time.
    static void getTimeOfDay(long* seconds, long* microseconds);

    static void setTimeZone(const std::string& tz);
    static const std::string& getTimeZone();

    // localtime: broken-down local time of `t`.
    static std::tm localTime(time_t t);
    // mktime: normalises `*t` (fields out of range carry over, tm_wday and
    // tm_yday are filled) and returns the seconds; -1 when not representable.
    static time_t makeTime(std::tm* t);
    // strftime into a string (empty when the result would exceed 255 bytes).
    static std::string formatTime(const char* format, const std::tm& t);
};

}  // namespace engine
