#pragma once

#include <string>
#include <vector>

#include "foundation/GameDate.h"

// The game's static helpers: calendar comparisons, month names and version
// comparison.
class STools {
public:
    // "JAN" to "DEC", indexed by month 0 to 11.
    static const std::vector<std::string> MonthNameMapping;

    static bool isSameDay(const GameDate& a, const GameDate& b);
    static bool isSameMonth(const GameDate& a, const GameDate& b);
    static bool isSameYear(const GameDate& a, const GameDate& b);
    // Weeks run from Monday to Sunday.
    static bool isSameWeek(const GameDate& a, const GameDate& b);

    // The month's short name; empty for a month outside 0 to 11.
    static std::string GetMonthName(int month);

    // Compares "major.minor.patch" texts number by number: 1 when a is
    // newer, -1 when b is newer, 0 when equal or when either text does not
    // have exactly three parts.
    static int EqualsVersion(const std::string& a, const std::string& b);

    // A random order of 0 to n - 1, drawn by taking random elements out of the
    // list left (C rand modulo the count left); empty for n <= 0.
    static std::vector<int> RandomToVector(int n);

    // b is contained in a as a multiset: each element of b matched to an
    // equal element of a of its own (true for an empty b).
    static bool IsContain(const std::vector<int>& a, const std::vector<int>& b);
};
