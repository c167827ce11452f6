#pragma once

// A calendar day as the C library's broken-down local time gives it.
struct GameDate {
    int year = 0;   // years since 1900
    int month = 0;  // 0 to 11
    int day = 0;    // day of the month, 1 to 31
};
