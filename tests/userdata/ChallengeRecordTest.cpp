/*
 * Checks the player's record of the daily challenge: which days are finished, which day is offered
 * next, what a new day resets, and how all of it is stored as text. Finished days are kept in
 * nested maps by year, month and day, and most answers depend on the current game date and on the
 * global SelectLevel. Changes stay in memory until save() or a day change writes them to the
 * store.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "userdata/StoredRecordsFixture.h"

using userdata_test::date;
using Record = ChallengeGameMode::UserGameData;

namespace {

// Works on the global record itself, so what a test changes is what the game mode's own functions
// see.
class ChallengeRecord : public userdata_test::StoredRecords {
protected:
    void finishDays(int year, int month, const std::set<int>& days) {
        // Years count from 1900 and months from 0, but days from 1: 20 May 2026 is
        // finishData[126][4][20].
        for (int d : days) record.finishData[year - 1900][month - 1][d] = 1;
    }
    Record& record = ChallengeGameMode::UserData;
};

}  // namespace

TEST_F(ChallengeRecord, FinishMarksTheSelectedLevelOnce) {
    setGameDate(2026, 12, 4);
    // The selected level is the day of the month being played, which need not be today: day 20 is
    // marked while the game date is the 4th.
    ChallengeGameMode::SelectLevel = 20;
    EXPECT_TRUE(record.finish());
    EXPECT_FALSE(record.finish());
    EXPECT_EQ(record.getMonthFinishCount(), 1);
    EXPECT_FALSE(record.isTodayFinish());
    ChallengeGameMode::SelectLevel = 4;
    EXPECT_TRUE(record.finish());
    EXPECT_TRUE(record.isTodayFinish());
    EXPECT_FALSE(store().hasKey("Challenge"));  // finish does not save
    record.save();
    // Entries are year_month_day, each followed by a comma, and come out in day order although day
    // 20 was finished first.
    EXPECT_EQ(store().getStringForKey("Challenge"), "126_11_4,126_11_20,");
}

TEST_F(ChallengeRecord, NextUnfinishedDay) {
    // The search runs backwards from today for an unfinished day: with 1, 2, 4 and 5 done on the
    // 5th, it offers 3. When all are done, it offers the asked day, or today if none was asked. If
    // that day is the selected level, the next one is offered, and after today it wraps round to
    // day 1.
    struct Case {
        int today;
        std::set<int> finished;
        int select;
        int asked;  // 0: today
        int offered;
    };
    for (const Case& c : std::vector<Case>{
             {5, {}, 0, 0, 5},
             {5, {3, 4, 5}, 0, 0, 2},
             {5, {1, 2, 4, 5}, 0, 0, 3},
             {3, {1, 2, 3}, 2, 0, 3},   // all done: today
             {3, {1, 2, 3}, 3, 0, 1},   // all done and today is the selected level: day 1
             {5, {1, 2, 3, 4, 5}, 2, 2, 3},  // asked for the selected day 2: the day after
             {5, {1, 2, 3, 4, 5}, 5, 5, 1},
             {5, {1, 2, 3, 4, 5}, 9, 2, 2},
             {1, {1}, 1, 0, 1},
         }) {
        // The cases share one global record, so each must start from an empty one.
        record = Record();
        setGameDate(2026, 5, c.today);
        finishDays(2026, 5, c.finished);
        finishDays(2026, 4, {1, 2, 3, 4, 5, 6});  // an earlier month does not count
        ChallengeGameMode::SelectLevel = c.select;
        const int offered = c.asked ? record.getMonthNoPassDay(c.asked) : record.getMonthNoPassDayOrToday();
        EXPECT_EQ(offered, c.offered) << "today " << c.today << ", selected " << c.select;
        EXPECT_EQ(record.getMonthFinishCount(), static_cast<int>(c.finished.size()));
    }
}

TEST_F(ChallengeRecord, MonthsOfTheGameDate) {
    finishDays(2026, 4, {1, 2});
    finishDays(2025, 11, {30});
    setGameDate(2026, 5, 3);
    EXPECT_TRUE(record.getMonthFinishData().empty());
    EXPECT_TRUE(record.getMonthFinishData(2026, 4).empty());  // the numbers are not used
    EXPECT_TRUE(record.hasFinishData());
    EXPECT_EQ(record.getAllFinishData().size(), 2u);
    // The oldest month wins over the order of insertion, written with the stored offsets: 125_10
    // is November 2025.
    EXPECT_EQ(record.getFristFinishYearMon(), "125_10");
    setGameDate(2026, 4, 3);
    EXPECT_EQ(record.getMonthFinishData(), (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(Record().getFristFinishYearMon(), "");
}

TEST_F(ChallengeRecord, NewDayEmptiesTheSavedGameOnly) {
    record.guideCompleted = true;
    record.exitGuideCompleted = true;
    record.todayStartCount = 4;
    record.gridData = {1, 3};
    record.modeData = {{0, "5_1"}};
    finishDays(2026, 5, {2});

    // The same date twice is no new day, so nothing is reset and nothing is written.
    record.onUpdateDate(date(2026, 5, 18), date(2026, 5, 18));
    EXPECT_EQ(record.todayStartCount, 4);
    EXPECT_FALSE(store().hasKey("ChallengeTodayStartCount"));

    record.onUpdateDate(date(2026, 5, 18), date(2026, 5, 19));
    EXPECT_EQ(record.todayStartCount, 0);
    EXPECT_TRUE(record.gridData.empty());
    EXPECT_TRUE(record.modeData.empty());
    EXPECT_TRUE(record.guideCompleted && record.exitGuideCompleted);
    EXPECT_EQ(record.getAllFinishData().size(), 1u);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getIntegerForKey("ChallengeTodayStartCount", -1), 0);
    // The day change also saves, so the finished day reaches the store without a call to save()
    // here.
    EXPECT_EQ(store().getStringForKey("Challenge"), "126_4_2,");
}

TEST_F(ChallengeRecord, SaveAndLoad) {
    record.guideCompleted = true;
    record.todayStartCount = 2;
    record.gridData = {0, 1025, 3};
    record.modeData = {{0, "abc"}, {2, "7"}};
    finishDays(2026, 5, {1, 31});
    record.save();
    // Each entry is key_value with a comma after it, so key 1, which is absent from the map, is
    // simply left out.
    EXPECT_EQ(store().getStringForKey("ChallengeModeData"), "0_abc,2_7,");
    settings.restart();

    // A new record has nothing in memory, so equal values can come only from the store.
    Record back;
    back.load();
    EXPECT_TRUE(back.guideCompleted);
    EXPECT_FALSE(back.exitGuideCompleted);
    EXPECT_EQ(back.todayStartCount, 2);
    EXPECT_EQ(back.gridData, record.gridData);
    EXPECT_EQ(back.modeData, record.modeData);
    EXPECT_EQ(back.finishData, record.finishData);

    // Loading again replaces what was held, and damaged day entries do not
    // crash the reader.
    store().setStringForKey("Challenge", "126_4,x,126_4_7,_,,");
    store().setStringForKey("ChallengeGridData", "");
    back.load();
    EXPECT_TRUE(back.gridData.empty());
    ASSERT_EQ(back.finishData.size(), 1u);
    // Only "126_4_7" has all three parts; "126_4", "x", "_" and the empty pieces are skipped, and
    // the days loaded before are gone.
    EXPECT_EQ(back.finishData.at(126).at(4), (std::map<int, int>{{7, 1}}));
}
