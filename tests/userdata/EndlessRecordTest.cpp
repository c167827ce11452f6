/*
 * Checks how the endless mode's record is loaded, saved and carried from one date to the next. The
 * tests mostly act on the shared static NormalGameMode::UserData and then look at the settings
 * store to see what was written. Values pass through load and save under string keys, while
 * onUpdateDate compares an old and a new date and restarts the bests whose period has ended. The
 * fixture puts the record back to its initial value before a test, so stored values have to be set
 * first and load called afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/STools.h"
#include "userdata/StoredRecordsFixture.h"

using userdata_test::date;
using Record = NormalGameMode::UserGameData;

namespace {

class EndlessRecord : public userdata_test::StoredRecords {
protected:
    // A reference to the static record, not a copy. The fixture resets that object by assignment,
    // so the reference stays valid and shows the fresh values.
    Record& record = NormalGameMode::UserData;
};

}  // namespace

TEST_F(EndlessRecord, FirstStartDefaults) {
    record.load();
    EXPECT_EQ(record.rankRedTipsState, 1);
    EXPECT_EQ(record.lastClickChallengeButtonDay, -1);
    // A new record's historyScore is empty; load is what gives it its five entries, even when
    // nothing is stored.
    EXPECT_EQ(record.historyScore, std::vector<int>(5, 0));
    EXPECT_EQ(record.breakHistoryScore, std::vector<int>(5, 0));
    EXPECT_FALSE(record.isOpenChallengeGameMode);
    EXPECT_FALSE(record.isLoseFormChallengeBtnUnlockAnimationPlayed);
    EXPECT_TRUE(record.gridData.empty());
    EXPECT_EQ(record.gameScore, 0);
}

// A stored list is used only if it yields at least five numbers: "300,500,800," gives three and is
// replaced as a whole by zeros, not padded to 300,500,800,0,0. A sixth number is kept, and the
// comma after the last number may be missing. Text that is not a number ends as 0 and does not
// make the load fail.
TEST_F(EndlessRecord, PeriodListsShorterThanFiveBecomeZeros) {
    struct Case {
        const char* text;
        std::vector<int> loaded;
    };
    for (const Case& c : std::vector<Case>{{"", {0, 0, 0, 0, 0}},
                                           {"300,500,800,", {0, 0, 0, 0, 0}},
                                           {"1,2,3,4,5,", {1, 2, 3, 4, 5}},
                                           {"1,2,3,4,5,6,", {1, 2, 3, 4, 5, 6}},
                                           {"1,2,3,4,5", {1, 2, 3, 4, 5}},
                                           {"a,,b,c,d,e", {0, 0, 0, 0, 0}}}) {
        store().setStringForKey("HistoryScore", c.text);
        store().setStringForKey("BreakHistoryScore", c.text);
        record.load();
        EXPECT_EQ(record.historyScore, c.loaded) << c.text;
        EXPECT_EQ(record.breakHistoryScore, c.loaded) << c.text;
    }
}

TEST_F(EndlessRecord, UnlockAnimationFlagDefaultsToTheOpenFlag) {
    // With no key of its own, the animation flag takes the value of the open flag, here true. Once
    // its key exists the stored value wins, even a false one while the mode is open.
    store().setBoolForKey("IsOpenChallengeGameMode", true);
    record.load();
    EXPECT_TRUE(record.isLoseFormChallengeBtnUnlockAnimationPlayed);
    store().setBoolForKey("IsLoseFormChallengeBtnUnlockAnimationPlayed", false);
    record.load();
    EXPECT_FALSE(record.isLoseFormChallengeBtnUnlockAnimationPlayed);
}

TEST_F(EndlessRecord, SaveAndLoadKeepEveryField) {
    // A separate object, so record can get these values only through the settings. The first six
    // numbers all differ, so two swapped keys would show.
    Record r;
    r.gameScore = 1;
    r.gameTime = 2;
    r.gameCounterOneDay = 3;
    r.enterGameBattleCount = 4;
    r.todayPopDailyTipsCount = 5;
    r.breakHistoryScoreGameCount = 6;
    r.rankRedTipsState = 2;
    r.lastClickChallengeButtonDay = 739755;
    r.guideCompleted = r.isContinueUsed = r.isOpenChallengeGameMode = r.isHasClickChallengeButton = true;
    // False on purpose while the open flag is true: if save left this key out, load would fall
    // back to the open flag and return true.
    r.isLoseFormChallengeBtnUnlockAnimationPlayed = false;
    r.gridData = {0, 1, -3, 1025};
    r.modeData = {7, 8};
    r.historyScore = {10, 20, 30, 40, 50};
    r.breakHistoryScore = {1, 0, 1, 0, 0};
    r.modeColors = {1, 4, 6, 2};
    r.save();
    // A list is written with a comma after each number, the last one included.
    EXPECT_EQ(store().getStringForKey("GridData"), "0,1,-3,1025,");
    settings.restart();

    record.load();
    EXPECT_EQ(record.gameScore, 1);
    EXPECT_EQ(record.gameTime, 2);
    EXPECT_EQ(record.gameCounterOneDay, 3);
    EXPECT_EQ(record.enterGameBattleCount, 4);
    EXPECT_EQ(record.todayPopDailyTipsCount, 5);
    EXPECT_EQ(record.breakHistoryScoreGameCount, 6);
    EXPECT_EQ(record.rankRedTipsState, 2);
    EXPECT_EQ(record.lastClickChallengeButtonDay, 739755);
    EXPECT_TRUE(record.guideCompleted && record.isContinueUsed && record.isOpenChallengeGameMode &&
                record.isHasClickChallengeButton);
    EXPECT_FALSE(record.isLoseFormChallengeBtnUnlockAnimationPlayed);
    EXPECT_EQ(record.gridData, r.gridData);
    EXPECT_EQ(record.modeData, r.modeData);
    EXPECT_EQ(record.historyScore, r.historyScore);
    EXPECT_EQ(record.breakHistoryScore, r.breakHistoryScore);
    EXPECT_EQ(record.modeColors, r.modeColors);
}

TEST_F(EndlessRecord, PeriodBestsRestartFromTheStoredScore) {
    struct Case {
        const char* what;
        GameDate old, now;
        std::vector<int> bests;
    };
    // The bests stand for day, week, month, year and all time. One restarts from gameScore, 120,
    // when its period differs between the two dates. From 30 April to 1 May 2026 day and month
    // become 120, while the week goes on and keeps 500. Weeks begin on Monday and run across month
    // and year ends. A year later on the same date the month restarts too, so its number alone
    // does not identify it.
    const std::vector<Case> cases = {
        {"same day", date(2026, 5, 18), date(2026, 5, 18), {300, 500, 800, 900, 1000}},
        {"Sunday to Monday", date(2026, 5, 17), date(2026, 5, 18), {120, 120, 800, 900, 1000}},
        {"Monday to Tuesday", date(2026, 5, 18), date(2026, 5, 19), {120, 500, 800, 900, 1000}},
        {"into the next month, same week", date(2026, 4, 30), date(2026, 5, 1), {120, 500, 120, 900, 1000}},
        {"into the next month and week", date(2026, 5, 31), date(2026, 6, 1), {120, 120, 120, 900, 1000}},
        {"New Year in mid-week", date(2019, 12, 31), date(2020, 1, 1), {120, 500, 120, 120, 1000}},
        {"Sunday to Monday at the year's end", date(2019, 12, 29), date(2019, 12, 30), {120, 120, 800, 900, 1000}},
        {"a year later, same date", date(2025, 5, 20), date(2026, 5, 20), {120, 120, 120, 120, 1000}},
        {"the clock went back a day", date(2026, 5, 19), date(2026, 5, 18), {120, 500, 800, 900, 1000}},
    };
    for (const Case& c : cases) {
        // Removes the key an earlier case may have saved, so that the hasKey check below speaks
        // for this case alone.
        store().deleteValueForKey("GameCounterOneDay");
        record = Record();
        record.gameScore = 120;
        record.historyScore = {300, 500, 800, 900, 1000};
        record.gameCounterOneDay = 4;
        record.todayPopDailyTipsCount = 2;
        record.onUpdateDate(c.old, c.now);
        EXPECT_EQ(record.historyScore, c.bests) << c.what;
        // What counts is that the dates differ, not which is later: with the clock back from 19 to
        // 18 May the daily counters still go to 0.
        const bool newDay = !STools::isSameDay(c.old, c.now);
        EXPECT_EQ(record.gameCounterOneDay, newDay ? 0 : 4) << c.what;
        EXPECT_EQ(record.todayPopDailyTipsCount, newDay ? 0 : 2) << c.what;
        EXPECT_EQ(store().hasKey("GameCounterOneDay"), newDay) << c.what;  // saved only on a new day
    }
}

TEST_F(EndlessRecord, RollOverBeforeLoadTouchesNoMissingBest) {
    record.gameScore = 50;
    // The dates differ in day, week and month, but load has not run and the list is still empty.
    // The roll-over must leave it so instead of writing to positions 0 to 2.
    record.onUpdateDate(date(2026, 5, 17), date(2026, 6, 18));
    EXPECT_TRUE(record.historyScore.empty());
    EXPECT_EQ(record.getHistoryScore(0), 0);
    EXPECT_EQ(record.getHistoryScore(5), 0);
}

TEST_F(EndlessRecord, RedDotSeenOnlyFromState2) {
    // State 2 moves on to 3 and is saved; 1 and 3 stay and write nothing. The key is removed each
    // time because the save for 2 would otherwise still be there for 3.
    for (int state : {1, 2, 3}) {
        store().deleteValueForKey("RankRedTipsState");
        record.rankRedTipsState = state;
        record.tryUpdateRankRedTipsState();
        EXPECT_EQ(record.rankRedTipsState, state == 2 ? 3 : state);
        EXPECT_EQ(store().hasKey("RankRedTipsState"), state == 2) << state;
    }
}

TEST_F(EndlessRecord, ChallengeOpensAtTheRemoteThreshold) {
    // The all-time best at position 4 decides. 999 leaves the mode closed and writes nothing;
    // reaching 1000 exactly opens it and stores the flag in the same call.
    record.historyScore = {0, 0, 0, 0, 999};
    record.tryUpdateChallengeOpenState();
    EXPECT_FALSE(record.isOpenChallengeGameMode);
    EXPECT_FALSE(store().hasKey("IsOpenChallengeGameMode"));
    record.historyScore[4] = 1000;  // the built-in threshold
    record.tryUpdateChallengeOpenState();
    EXPECT_TRUE(record.isOpenChallengeGameMode);
    EXPECT_TRUE(store().getBoolForKey("IsOpenChallengeGameMode"));
}
