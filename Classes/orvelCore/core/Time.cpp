/*
 * Shifts the fields to tm's conventions (2024 becomes 124, January 0) and lets mktime fill in the
 * weekday and day of year, which "%W" needs.
 */
#include "orvelCore/core/Time.h"

#include <cstdlib>
#include <ctime>

namespace kx {

int Time::toWeek() const {
    std::tm t{};
    t.tm_year = static_cast<int>(year) - 1900;
    t.tm_mon = static_cast<int>(month) - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime decide whether daylight saving applies.
    t.tm_isdst = -1;
    if (std::mktime(&t) == static_cast<std::time_t>(-1)) return 0;
    char buf[8] = {0};
    if (std::strftime(buf, sizeof buf, "%W", &t) == 0) return 0;
    return std::atoi(buf);
}

}  // namespace kx
