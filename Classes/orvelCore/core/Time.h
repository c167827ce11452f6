#pragma once

#include <cstdint>

namespace kx {

// A date and time record.
struct Time {
    uint16_t year = 0;
    uint8_t month = 0;   // 1-12
    uint8_t day = 0;     // day of month
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;

    // Week of the year of the stored date, weeks starting on Monday (00-53,
    // as strftime "%W" gives it after the local-time normalisation); 0 when
    // the date cannot be converted.
    int toWeek() const;
};

}  // namespace kx
