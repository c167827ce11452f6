/*
 * Checks the date comparisons, month names, version comparison and random order offered by STools.
 * The date tests are tables of pairs with expected answers, and the week table is repeated in
 * several time zones because a shifted clock must not move a day into another week. The random
 * order is checked against the same draws made by hand from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/STools.h"
#include "userdata/StoredRecordsFixture.h"

using userdata_test::date;

namespace {

// A pair of dates, the expected answer and the text printed when a check fails.
struct DatePair {
    GameDate a;
    GameDate b;
    bool expected;
    const char* what;
};

class Calendar : public userdata_test::StoredRecords {};

}  // namespace

TEST_F(Calendar, DayMonthAndYear) {
    const GameDate d = date(2026, 5, 20);
    struct Case {
        GameDate other;
        bool day, month, year;
    };
    // The same month number in another year is not the same month: May 2025 against May 2026 is
    // false for day, month and year alike.
    for (const Case& c : std::vector<Case>{{date(2026, 5, 20), true, true, true},
                                           {date(2026, 5, 21), false, true, true},
                                           {date(2026, 6, 20), false, false, true},
                                           {date(2025, 5, 20), false, false, false}}) {
        EXPECT_EQ(STools::isSameDay(d, c.other), c.day) << c.other.month << "/" << c.other.day;
        EXPECT_EQ(STools::isSameMonth(d, c.other), c.month) << c.other.month << "/" << c.other.day;
        EXPECT_EQ(STools::isSameYear(d, c.other), c.year) << c.other.year;
    }
}

TEST_F(Calendar, WeeksRunFromMondayToSundayInEveryZone) {
    // The dates sit at the edges of weeks, where an hour gained or lost, or a wrong first weekday,
    // would change the answer. For example, Sunday 17 and Monday 18 May 2026 are one day apart but
    // in different weeks, while 18 and 24 May are six days apart in the same one.
    const std::vector<DatePair> cases = {
        {date(2026, 5, 17), date(2026, 5, 18), false, "Sunday and the next Monday"},
        {date(2026, 5, 18), date(2026, 5, 24), true, "Monday and the next Sunday"},
        {date(2026, 5, 24), date(2026, 5, 18), true, "either order"},
        {date(2026, 5, 20), date(2026, 5, 20), true, "the same day"},
        {date(2019, 12, 29), date(2019, 12, 30), false, "Sunday to Monday at the year's end"},
        {date(2019, 12, 30), date(2020, 1, 5), true, "a week across New Year"},
        {date(2020, 2, 29), date(2020, 3, 1), true, "leap day and the Sunday after"},
        {date(2026, 3, 23), date(2026, 3, 29), true, "the week of the spring clock change"},
        {date(2026, 3, 29), date(2026, 3, 30), false, "the clock-change Sunday and the Monday after"},
        {date(2026, 10, 19), date(2026, 10, 25), true, "the week of the autumn clock change"},
        {date(2018, 10, 29), date(2018, 11, 4), true, "a week whose Sunday starts without a midnight"},
        {date(2018, 11, 4), date(2018, 11, 5), false, "that Sunday and the Monday after"},
        {date(2025, 5, 20), date(2026, 5, 20), false, "a year apart"},
        // Dublin's winter time and Casablanca's Ramadan time are flagged as
        // daylight-saving time.
        {date(2026, 1, 11), date(2026, 1, 12), false, "a winter Sunday and the Monday after"},
        {date(2026, 1, 12), date(2026, 1, 18), true, "a winter Monday and the Sunday after"},
        {date(2026, 3, 1), date(2026, 3, 2), false, "a Sunday and Monday in Ramadan"},
        {date(2026, 3, 2), date(2026, 3, 8), true, "a Monday and Sunday in Ramadan"},
    };
    // In the POSIX form the sign counts westwards, so "CST-8" is eight hours ahead of UTC. The
    // named zones add clock changes, which the fixed ones lack.
    for (const char* zone : {"UTC0", "Europe/Berlin", "America/Sao_Paulo", "CST-8", "Europe/Dublin", "Africa/Casablanca"}) {
        engine::Clock::setTimeZone(zone);
        for (const DatePair& c : cases) EXPECT_EQ(STools::isSameWeek(c.a, c.b), c.expected) << zone << ": " << c.what;
    }
}

TEST_F(Calendar, MonthNames) {
    // Months count from 0 here, so 4 is May, unlike the date() helper where May is 5. An index
    // outside 0 to 11 gives an empty text.
    EXPECT_EQ(STools::MonthNameMapping.size(), 12u);
    EXPECT_EQ(STools::GetMonthName(0), "JAN");
    EXPECT_EQ(STools::GetMonthName(4), "MAY");
    EXPECT_EQ(STools::GetMonthName(11), "DEC");
    EXPECT_EQ(STools::GetMonthName(12), "");
    EXPECT_EQ(STools::GetMonthName(-1), "");
}

TEST(VersionComparison, ThreeNumbersComparedInOrder) {
    // The result is the sign of the first difference among the first three numbers: "1.2.10"
    // against "1.2.9" is decided by 10 > 9. If either side has fewer than three parts the answer
    // is 0, as "" against "1.0.0" shows, and a fourth part is ignored.
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {"1.2.10", "1.2.9", 1},  // numbers, not texts
             {"1.2.9", "1.2.10", -1},
             {"2.0.0", "10.0.0", -1},
             {"1.3.0", "1.2.99", 1},
             {"1.2.3", "1.2.3", 0},
             {"1.2", "1.2.0", 0},  // two parts only
             {"1.2.3.4", "1.2.3", 0},
             {"", "1.0.0", 0},
             {"1..2.3", "1.2.2", 1},  // empty parts are dropped
             {"1.x.0", "1.0.0", 0},   // not a number reads as 0
             {"99999999999999999999.0.0", "1.0.0", 1},
             {"-1.0.0", "0.0.0", -1},
         }) {
        EXPECT_EQ(STools::EqualsVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(RandomOrder, IsAPermutationDrawnWithTheCGenerator) {
    EXPECT_TRUE(STools::RandomToVector(0).empty());
    EXPECT_TRUE(STools::RandomToVector(-3).empty());
    EXPECT_EQ(STools::RandomToVector(1), (std::vector<int>{0}));
    // Both runs must start from the same seed, with no other use of the generator between the
    // seeding and the draws.
    std::srand(99);
    std::vector<int> order = STools::RandomToVector(6);
    // The same draws by hand: a random element of what is left, each time.
    std::srand(99);
    std::vector<int> left = {0, 1, 2, 3, 4, 5}, expected;
    while (!left.empty()) {
        const size_t pick = static_cast<size_t>(std::rand()) % left.size();
        expected.push_back(left[pick]);
        // Erasing keeps the remaining numbers in order. Filling the gap with the last element
        // instead would give a different order from the same draws.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    EXPECT_EQ(order, expected);
    // Sorting shows that each number from 0 to 5 occurs exactly once, whatever the draws were.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}
