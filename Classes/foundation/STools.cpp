#include "foundation/STools.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "engine/base/Clock.h"
#include "foundation/Tools.h"

const std::vector<std::string> STools::MonthNameMapping = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace {

// The start of the date's week (00:00 of its Monday, local standard time) as
// a 32-bit second count; false when the date cannot be converted.
bool weekStart(const GameDate& date, int32_t& out) {
    std::tm t{};
    t.tm_year = date.year;
    t.tm_mon = date.month;
    t.tm_mday = date.day;
    t.tm_isdst = 0;
    const time_t seconds = engine::Clock::makeTime(&t);
    if (seconds == time_t(-1)) return false;
    const std::tm back = engine::Clock::localTime(seconds);
    const int64_t daysBack = back.tm_wday == 0 ? 6 : back.tm_wday - 1;
    out = static_cast<int32_t>(int64_t(seconds) - daysBack * 86400);
    return true;
}

}  // namespace

bool STools::isSameDay(const GameDate& a, const GameDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool STools::isSameMonth(const GameDate& a, const GameDate& b) { return a.year == b.year && a.month == b.month; }

bool STools::isSameYear(const GameDate& a, const GameDate& b) { return a.year == b.year; }

bool STools::isSameWeek(const GameDate& a, const GameDate& b) {
    if (isSameDay(a, b)) return true;
    int32_t startA = 0;
    int32_t startB = 0;
    if (!weekStart(a, startA) || !weekStart(b, startB)) return false;
    return startA == startB;
}

std::string STools::GetMonthName(int month) {
    if (month < 0 || static_cast<size_t>(month) >= MonthNameMapping.size()) return std::string();
    return MonthNameMapping[static_cast<size_t>(month)];
}

int STools::EqualsVersion(const std::string& a, const std::string& b) {
    const std::vector<std::string> partsA = Tools::split(a, ".");
    const std::vector<std::string> partsB = Tools::split(b, ".");
    if (partsA.size() != 3 || partsB.size() != 3) return 0;
    for (size_t i = 0; i < 3; ++i) {
        // strtoll saturates where a plain atoi would overflow.
        const long long x = std::strtoll(partsA[i].c_str(), nullptr, 10);
        const long long y = std::strtoll(partsB[i].c_str(), nullptr, 10);
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}
