/*
 * Keeps the endless mode's saved progress in one static record and moves it between memory and the
 * engine's UserDefault store. load reads each field under its own key with a default and then
 * repairs the two lists of period scores; save writes the same keys back, so a field added to one
 * has to be added to the other. The update methods work on the record in memory and save it
 * themselves when their condition is met. load should come first, because a save before it would
 * overwrite the stored progress with the record's initial values.
 */
#include <string>

#include "engine/io/UserDefault.h"
#include "foundation/RemoteConfig.h"
#include "foundation/STools.h"
#include "foundation/Tools.h"
#include "modes/NormalGameMode.h"

// The single shared record. The leaderboard client reads the all-time best straight from it
// whenever it decides on a push.
NormalGameMode::UserGameData NormalGameMode::UserData;

namespace {

std::vector<int> readList(const engine::UserDefault& store, const char* key) {
    std::vector<int> values;
    Tools::praseString(store.getStringForKey(key, ""), values);
    return values;
}

// A list that is too short is replaced as a whole, not padded: one entry missing turns all of them
// into 0. A longer list is left as it is.
void repairPeriods(std::vector<int>& values) {
    if (values.size() < NormalGameMode::UserGameData::kPeriodCount)
        values.assign(NormalGameMode::UserGameData::kPeriodCount, 0);
}

// An index past the end is ignored, so this never grows the list or writes outside it.
void setPeriod(std::vector<int>& values, size_t period, int value) {
    if (period < values.size()) values[period] = value;
}

}  // namespace

void NormalGameMode::UserGameData::load() {
    const engine::UserDefault& store = *engine::UserDefault::getInstance();
    gameScore = store.getIntegerForKey("GameScore", 0);
    gridData = readList(store, "GridData");
    modeData = readList(store, "ModeData");
    historyScore = readList(store, "HistoryScore");
    breakHistoryScore = readList(store, "BreakHistoryScore");
    rankRedTipsState = store.getIntegerForKey("RankRedTipsState", 1);
    enterGameBattleCount = store.getIntegerForKey("EnterGameBattleCount", 0);
    gameTime = store.getIntegerForKey("GameTime", 0);
    guideCompleted = store.getBoolForKey("GuideCompleted", false);
    gameCounterOneDay = store.getIntegerForKey("GameCounterOneDay", 0);
    isContinueUsed = store.getBoolForKey("IsContinueUsed", false);
    todayPopDailyTipsCount = store.getIntegerForKey("TodayPopDailyTipsCount", 0);
    breakHistoryScoreGameCount = store.getIntegerForKey("BreakHistoryScoreGameCount", 0);
    modeColors = readList(store, "ModeColors");
    isOpenChallengeGameMode = store.getBoolForKey("IsOpenChallengeGameMode", false);
    isHasClickChallengeButton = store.getBoolForKey("IsHasClickChallengeButton", false);
    lastClickChallengeButtonDay = store.getIntegerForKey("LastClickChallengeButtonDay", -1);
    // The default is the challenge flag read above, so that read has to stay before this one. A
    // store with the challenge open but without this key gives true, and one with neither key
    // gives false.
    isLoseFormChallengeBtnUnlockAnimationPlayed =
        store.getBoolForKey("IsLoseFormChallengeBtnUnlockAnimationPlayed", isOpenChallengeGameMode);
    // Runs after both lists are read, so that each of them has at least kPeriodCount entries from
    // here on.
    repairPeriods(historyScore);
    repairPeriods(breakHistoryScore);
}

void NormalGameMode::UserGameData::save() const {
    engine::UserDefault& store = *engine::UserDefault::getInstance();
    store.setIntegerForKey("GameScore", gameScore);
    store.setStringForKey("GridData", Tools::toString(gridData));
    store.setStringForKey("ModeData", Tools::toString(modeData));
    store.setStringForKey("HistoryScore", Tools::toString(historyScore));
    store.setStringForKey("BreakHistoryScore", Tools::toString(breakHistoryScore));
    store.setIntegerForKey("RankRedTipsState", rankRedTipsState);
    store.setIntegerForKey("EnterGameBattleCount", enterGameBattleCount);
    store.setIntegerForKey("GameTime", gameTime);
    store.setBoolForKey("GuideCompleted", guideCompleted);
    store.setIntegerForKey("GameCounterOneDay", gameCounterOneDay);
    store.setBoolForKey("IsContinueUsed", isContinueUsed);
    store.setIntegerForKey("TodayPopDailyTipsCount", todayPopDailyTipsCount);
    store.setIntegerForKey("BreakHistoryScoreGameCount", breakHistoryScoreGameCount);
    store.setStringForKey("ModeColors", Tools::toString(modeColors));
    store.setBoolForKey("IsOpenChallengeGameMode", isOpenChallengeGameMode);
    store.setBoolForKey("IsHasClickChallengeButton", isHasClickChallengeButton);
    store.setIntegerForKey("LastClickChallengeButtonDay", lastClickChallengeButtonDay);
    store.setBoolForKey("IsLoseFormChallengeBtnUnlockAnimationPlayed", isLoseFormChallengeBtnUnlockAnimationPlayed);
}

// A period that ended restarts from the running game's score, not from 0, and entry 4, the
// all-time best, is not touched. Passing mid-week from 31 March to 1 April with gameScore 1200
// writes 1200 to entries 0 and 2 and leaves 1 and 3 alone.
void NormalGameMode::UserGameData::onUpdateDate(const GameDate& old, const GameDate& now) {
    const bool newDay = !STools::isSameDay(old, now);
    if (newDay) setPeriod(historyScore, 0, gameScore);
    if (!STools::isSameWeek(old, now)) setPeriod(historyScore, 1, gameScore);
    if (!STools::isSameMonth(old, now)) setPeriod(historyScore, 2, gameScore);
    if (!STools::isSameYear(old, now)) setPeriod(historyScore, 3, gameScore);
    // A new week, month or year also begins a new day, so this one save covers the entries changed
    // above.
    if (newDay) {
        gameCounterOneDay = 0;
        todayPopDailyTipsCount = 0;
        save();
    }
}

// Only the step from 2 to 3 happens here; any other state stays, and repeated calls write nothing.
void NormalGameMode::UserGameData::tryUpdateRankRedTipsState() {
    if (rankRedTipsState != 2) return;
    rankRedTipsState = 3;
    save();
}

// Opens one way: once the flag is set the method returns early, so a threshold raised later does
// not close the mode again.
void NormalGameMode::UserGameData::tryUpdateChallengeOpenState() {
    if (isOpenChallengeGameMode) return;
    // Reaching the threshold is enough: with 3000 required, a best of 2999 returns here and 3000
    // opens the mode.
    if (getHistoryScore(4) < RemoteConfig::getOpenDailyChallengeScore()) return;
    isOpenChallengeGameMode = true;
    save();
}

// A period outside the list reads as 0, the same as a period without a score, so callers need no
// range check.
int NormalGameMode::UserGameData::getHistoryScore(int period) const {
    if (period < 0 || static_cast<size_t>(period) >= historyScore.size()) return 0;
    return historyScore[static_cast<size_t>(period)];
}
