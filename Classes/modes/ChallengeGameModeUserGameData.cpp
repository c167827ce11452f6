/*
 * Keeps the challenge mode's saved progress: board and tray data, two guide flags, today's start
 * count and a year, month, day map of finished days. load() and save() move it to and from
 * UserDefault under matching keys, and the month queries read the finished days against the
 * current game date. finish() only changes memory, so its caller has to save, while onUpdateDate()
 * saves by itself.
 */
#include "engine/io/UserDefault.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"

using UserGameData = ChallengeGameMode::UserGameData;

ChallengeGameMode::UserGameData ChallengeGameMode::UserData;

namespace {

GameDate gameDate() { return kx::SingletonT<uiData>::getInstance()->getCurrentGameDate(); }

}  // namespace

void UserGameData::load() {
    const engine::UserDefault& store = *engine::UserDefault::getInstance();
    // The containers are emptied first, so nothing from an earlier load can mix with what is
    // parsed now.
    gridData.clear();
    modeData.clear();
    finishData.clear();
    Tools::praseString(store.getStringForKey("ChallengeGridData", ""), gridData);
    Tools::praseString(store.getStringForKey("ChallengeModeData", ""), modeData);
    Tools::praseString(store.getStringForKey("Challenge", ""), finishData);
    guideCompleted = store.getBoolForKey("ChallengeGuideCompleted", false);
    todayStartCount = store.getIntegerForKey("ChallengeTodayStartCount", 0);
    exitGuideCompleted = store.getBoolForKey("ChallengeExitGuideCompleted", false);
}

void UserGameData::save() const {
    engine::UserDefault& store = *engine::UserDefault::getInstance();
    store.setStringForKey("ChallengeGridData", Tools::toString(gridData));
    store.setStringForKey("ChallengeModeData", Tools::toString(modeData));
    store.setStringForKey("Challenge", Tools::toString(finishData));
    store.setBoolForKey("ChallengeGuideCompleted", guideCompleted);
    store.setBoolForKey("ChallengeExitGuideCompleted", exitGuideCompleted);
    store.setIntegerForKey("ChallengeTodayStartCount", todayStartCount);
}

// SelectLevel serves as the day of the current month. Returns true only the first time that day is
// finished; a replay leaves the map as it was.
bool UserGameData::finish() {
    const GameDate date = gameDate();
    std::map<int, int>& days = finishData[date.year][date.month];
    const bool added = days.find(ChallengeGameMode::SelectLevel) == days.end();
    days[ChallengeGameMode::SelectLevel] = 1;
    return added;
}

std::map<int, int> UserGameData::getMonthFinishData() const {
    const GameDate date = gameDate();
    // Uses find rather than [], which would insert empty years and months and does not compile in
    // a const method.
    auto year = finishData.find(date.year);
    if (year == finishData.end()) return {};
    auto month = year->second.find(date.month);
    if (month == year->second.end()) return {};
    return month->second;
}

std::map<int, int> UserGameData::getMonthFinishData(int, int) const { return getMonthFinishData(); }

int UserGameData::getMonthFinishCount() const { return static_cast<int>(getMonthFinishData().size()); }

// Returns the latest unfinished day up to today: with today 5 and days 4 and 5 finished, that is
// 3. With none left, a day other than SelectLevel is returned as it is; otherwise the answer is
// the following day, going round to 1 after today.
int UserGameData::getMonthNoPassDay(int day) const {
    const int today = gameDate().day;
    const std::map<int, int> finished = getMonthFinishData();
    for (int i = today; i >= 1; --i)
        if (finished.find(i) == finished.end()) return i;
    if (day != ChallengeGameMode::SelectLevel) return day;
    return today > day ? day + 1 : 1;
}

int UserGameData::getMonthNoPassDayOrToday() const { return getMonthNoPassDay(gameDate().day); }

void UserGameData::onUpdateDate(const GameDate& previous, const GameDate& now) {
    if (STools::isSameDay(previous, now)) return;
    gridData.clear();
    modeData.clear();
    todayStartCount = 0;
    save();
}

bool UserGameData::isTodayFinish() const {
    const std::map<int, int> finished = getMonthFinishData();
    return finished.find(gameDate().day) != finished.end();
}

// Joins the first year key and its first month key without padding, such as "2024_3"; with no
// record the result is empty.
std::string UserGameData::getFristFinishYearMon() const {
    if (finishData.empty()) return std::string();
    const auto& [year, months] = *finishData.begin();
    if (months.empty()) return std::string();
    return std::to_string(year) + "_" + std::to_string(months.begin()->first);
}
