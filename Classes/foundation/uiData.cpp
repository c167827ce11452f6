/*
 * Fills one object with the piece shapes from JSON files and the player's stored settings and
 * dates, then brings the daily bookkeeping up to today. load sets the order: the stored values and
 * the modes' records must be in memory before init, because updateGameDate compares the clock's
 * date with them. lastDate holds the date of the last save and currentDate the latest reading, and
 * saveUserData writes currentDate and then makes the two equal. The rating rules and setters work
 * on the same fields, and the setters save at once.
 */
#include "foundation/uiData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

#include "board/ModeBomb.h"
#include "board/ModeRotate.h"
#include "engine/base/Clock.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "foundation/RDGemAnimation.h"
#include "foundation/RapidJsonUtils.h"
#include "foundation/RunDataManager.h"
#include "foundation/SDKConfig.h"
#include "modes/ChallengeGameMode.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

// The board starts as 10 by 10, and the -1 values stand until the play layer sets the real
// geometry.
int uiData::engineRow = 10;
int uiData::engineCol = 10;
int uiData::engineModeCount = -1;
int uiData::engineSpaceW = -1;
int uiData::engineSpaceH = -1;
int uiData::engineStarX = -1;
int uiData::engineStarY = -1;
int uiData::engineEndX = -1;
int uiData::engineEndY = -1;
int uiData::CurrentGameMode = 0;
int uiData::CurrentIntoGameState = 0;
int uiData::CurrentIntoGameFrom = 3;

namespace {

using IntLists = std::vector<std::vector<int>>;

// True only for a file that exists, parses and has an array at the top. The report check runs
// before the result is returned, so it also gets the text of a file that failed to parse.
bool readShapeFile(const char* path, rapidjson::Document& document) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    const std::string text = files->getStringFromFile(path);
    // Empty text never reaches the parser and counts as not parsed.
    const bool parsed = !text.empty() && rapidjson::Utils::read(text, document);
    kx::DataFileReport::checkJson(path, text, document, kx::DataFileReport::JsonTop::Array);
    return parsed && document.IsArray();
}

// One shape element [type, n, x0, y0, ..., x(n-1), y(n-1)] into its cells;
// false when the element holds fewer numbers than its count asks for (or a
// y that cannot be negated).
bool readShape(const std::vector<int>& element, int& type, std::vector<RowColData>& cells) {
    if (element.size() < 2) return false;
    type = element[0];
    const int count = element[1];
    // Halving the number of remaining values avoids doubling count, which could overflow for a
    // huge count. [5, 2, 0, 0, 1, 0] has 6 numbers, (6 - 2) / 2 = 2 pairs, enough for its count of
    // 2. Numbers beyond the counted pairs are ignored.
    if (count < 0 || (element.size() - 2) / 2 < static_cast<size_t>(count)) return false;
    // The extremes start at 0, so the box they describe always includes row 0 and column 0, even
    // when no cell lies there.
    int64_t minCol = 0, maxCol = 0, minRow = 0, maxRow = 0;
    cells.clear();
    cells.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        const int64_t col = element[2 + 2 * i];
        // The file's y is turned round to give the row. The negation is done in 64 bits because
        // the negated INT_MIN does not fit an int; the next check refuses that value.
        const int64_t row = -int64_t(element[3 + 2 * i]);
        if (row > INT_MAX) return false;
        RowColData cell;
        cell.row = static_cast<int>(row);
        cell.col = static_cast<int>(col);
        cells.push_back(cell);
        minCol = std::min(minCol, col);
        maxCol = std::max(maxCol, col);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    // The offsets are half the sum of the extremes, and each cell of the shape carries the same
    // pair. Columns 0 to 2 give xOffset -1, and rows 0 to 1 give yOffset 0.5.
    const float xOffset = static_cast<float>(-(minCol + maxCol)) * 0.5f;
    const float yOffset = static_cast<float>(minRow + maxRow) * 0.5f;
    for (RowColData& cell : cells) {
        cell.xOffset = xOffset;
        cell.yOffset = yOffset;
    }
    return true;
}

// Returns how many elements were not shapes.
size_t addShapes(std::map<int, std::vector<RowColData>>& shapes, const IntLists& elements) {
    size_t refused = 0;
    for (const std::vector<int>& element : elements) {
        int type = 0;
        std::vector<RowColData> cells;
        // A type that occurs twice keeps the later element. A refused element may leave cells
        // partly filled, which does no harm as the list is local to this round.
        if (readShape(element, type, cells))
            shapes[type] = std::move(cells);
        else
            ++refused;
    }
    return refused;
}

}  // namespace

// init comes last because it reads day, firstGameDay, curVersion and lastDate, and hands the dates
// to mode records that loadUserData has loaded.
void uiData::load() {
    loadLevelData();
    loadJewelsData();
    loadUserData();
    init();
}

void uiData::loadLevelData() { ChallengeGameMode::LevelData.load("data/levels.json"); }

bool uiData::loadJewelsData() {
    rapidjson::Document document;
    const char* path = "data/puz.json";
    if (!readShapeFile(path, document)) return false;
    IntLists elements;
    // Keeps the elements before one that is not a list of whole numbers.
    const bool whole = rapidjson::Utils::read(document, elements);
    const size_t refused = addShapes(shapes, elements);
    if (!whole) {
        // The count of elements read is also the zero-based index of the one that stopped the
        // reading: after elements 0 to 4 the message names element 5. The shapes already read stay
        // in use and the method still returns true.
        kx::DataFileReport::logDamaged(path, "element " + std::to_string(elements.size()) +
                                                 " is not a list of whole numbers; the shapes after it are not read");
    } else if (refused > 0) {
        kx::DataFileReport::logDamaged(path, std::to_string(refused) +
                                                 " elements are not shapes (fewer numbers than their cell count)");
    }
    return true;
}

bool uiData::loadJewelsDataOld() {
    rapidjson::Document document;
    if (!readShapeFile("data/ModesRowCol.json", document)) return false;
    IntLists elements;
    // Starts at 1 to pass over the leading element that is no shape. An unreadable element is
    // skipped and the later ones are still read, unlike in loadJewelsData, and an empty array adds
    // nothing.
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
        std::vector<int> element;
        if (rapidjson::Utils::read(document[i], element)) elements.push_back(std::move(element));
    }
    addShapes(shapes, elements);
    return true;
}

void uiData::loadUserData() {
    const engine::UserDefault& store = *engine::UserDefault::getInstance();
    day = store.getIntegerForKey("Day", 0);
    nickName = store.getStringForKey("UserDefault_NickName", "");
    isSoundCanPlay = store.getBoolForKey("UserDefault_IsSoundCanPlay", true);
    countryCode = store.getStringForKey("UserDefault_CountryCode", "WW");
    isRatetused = store.getBoolForKey("IsRatetused", false);
    curVersion = store.getStringForKey("CurVersion", "");
    firstGameDay = store.getIntegerForKey("FirstGameDay", 0);
    isVibrateOpen = store.getBoolForKey("IsVibrateOpen", true);
    isFirstPopNickName = store.getBoolForKey("IsFirstPopNickName", false);
    popUpRateFormDay = store.getIntegerForKey("PopUpRateFormDay", 0);
    // These fields have the form of std::tm, with years counted from 1900 and months from 0, so
    // the defaults 100, 1, 1 mean 1 February 2000.
    lastDate.year = store.getIntegerForKey("Year", 100);
    lastDate.month = store.getIntegerForKey("Month", 1);
    lastDate.day = store.getIntegerForKey("Week", 1);
    lastShowUpdateTipsVersion = store.getStringForKey("LastShowUpdateTipsVersion", "");
    todayTryShowInterstitialAdCount = store.getIntegerForKey("TodayTryShowInterstitialAdCount", 0);

    NormalGameMode::UserData.load();
    ChallengeGameMode::UserData.load();
    ModeRotate::UserData.load();
    ModeBomb::UserData.load();
}

void uiData::init() { init(*kx::SingletonT<orvel::RunDataManager>::getInstance()); }

// The date is refreshed first because its month selects the gem animations. A changed version is
// set in memory here and reaches the store with the next saveUserData.
void uiData::init(const orvel::RunDataManager& runData) {
    updateGameDate();
    if (curVersion != SDKConfig::version) curVersion = SDKConfig::version;
    const auto* table = runData.findData<orvel::RDGemAnimation>();
    monthGemAnimation = table ? table->getGemAnimation(currentDate.month) : orvel::GemAnimationInfo();
}

void uiData::updateGameDate() {
    currentDate = readLocalDate();
    // The records need the old lastDate, so they are told before a save below overwrites it. They
    // are told on every call, even when the day has not changed.
    NormalGameMode::UserData.onUpdateDate(lastDate, currentDate);
    ChallengeGameMode::UserData.onUpdateDate(lastDate, currentDate);

    // Today's value comes from the same clock reading, so a call that runs
    // across midnight cannot take two different days.
    const int today = dayValue(currentDate);
    bool newDay = false;
    // Any difference counts as a new day, so a clock set back resets the daily ad count too.
    if (today != day) {
        day = today;
        todayTryShowInterstitialAdCount = 0;
        newDay = true;
    }
    // 0 marks a first run. The two branches together save at most once per call, and a call on an
    // already known day saves nothing.
    if (firstGameDay == 0) {
        firstGameDay = today;
        saveUserData();
    } else if (newDay) {
        saveUserData();
    }
}

// The stored date comes from currentDate, so updateGameDate must have run before the first save.
// Copying it to lastDate at the end keeps memory in step with the store.
void uiData::saveUserData() {
    engine::UserDefault& store = *engine::UserDefault::getInstance();
    store.setIntegerForKey("Day", day);
    store.setIntegerForKey("Year", currentDate.year);
    store.setIntegerForKey("Month", currentDate.month);
    store.setIntegerForKey("Week", currentDate.day);
    store.setStringForKey("UserDefault_NickName", nickName);
    store.setBoolForKey("UserDefault_IsSoundCanPlay", isSoundCanPlay);
    store.setStringForKey("CurVersion", curVersion);
    store.setIntegerForKey("FirstGameDay", firstGameDay);
    store.setBoolForKey("IsFirstPopNickName", isFirstPopNickName);
    store.setBoolForKey("IsRatetused", isRatetused);
    store.setStringForKey("LastShowUpdateTipsVersion", lastShowUpdateTipsVersion);
    store.setStringForKey("UserDefault_CountryCode", countryCode);
    store.setBoolForKey("IsVibrateOpen", isVibrateOpen);
    store.setIntegerForKey("PopUpRateFormDay", popUpRateFormDay);
    store.setIntegerForKey("TodayTryShowInterstitialAdCount", todayTryShowInterstitialAdCount);
    lastDate = currentDate;
}

// Only answers the question: popUpRateFormDay is not set here, so the once-a-day limit depends on
// the caller recording the day. On the first play day 3 games and a beaten best are needed; on
// other days 2 games and a history score of at least 1500.
bool uiData::canPopupRateForm(bool bestBeaten) const {
    if (isRatetused) return false;
    const int today = dayValue(readLocalDate());
    if (today == popUpRateFormDay) return false;
    const NormalGameMode::UserGameData& record = NormalGameMode::UserData;
    const int games = record.gameCounterOneDay;
    if (today == firstGameDay) return games >= 3 && bestBeaten;
    return games >= 2 && record.getHistoryScore(0) > 1499;
}

bool uiData::canPopupRateFormOld() const {
    if (isRatetused) return false;
    const int today = dayValue(readLocalDate());
    // With a firstGameDay of 1000, days 1001 to 1003 pass and 1004 does not. An unset firstGameDay
    // of 0 leaves a difference far above 3.
    return today != firstGameDay && int64_t(today) - firstGameDay <= 3 && today != popUpRateFormDay;
}

void uiData::setSoundCanPlay(bool on) {
    isSoundCanPlay = on;
    kx::SingletonT<kx::SoundManager>::getInstance()->setSoundCanPlay(on);
    saveUserData();
}

void uiData::setVibrateOpen(bool on) {
    isVibrateOpen = on;
    if (on) engine::Device::vibrate(0.1f);  // a short buzz to show it is on
    saveUserData();
}

bool uiData::Is9x9() { return engineCol == 9 && engineRow == 9; }

const std::vector<RowColData>& uiData::getShape(int type) const {
    // Static, so the reference returned for an unknown type stays valid after the call.
    static const std::vector<RowColData> none;
    auto it = shapes.find(type);
    return it == shapes.end() ? none : it->second;
}

// Counts the days of all full years before this one, then the full months, then the day. For {100,
// 2, 1}, 1 March 2000, the years before give 730119, the day adds 1, and January and leap February
// add 31 + 29, which makes 730180.
int uiData::daySerial(const GameDate& date) {
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int64_t year = int64_t(date.year) + 1900;
    const int64_t y = year - 1;
    const bool leap = (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
    int64_t serial = y * 365 + y / 4 - y / 100 + y / 400 + date.day;
    // The zero-based month equals the number of full months before it. The clamp keeps the loop
    // inside the 12-entry table for a damaged date.
    const int months = std::clamp(date.month, 0, 12);
    for (int m = 0; m < months; ++m) serial += kMonthDays[m] + (m == 1 && leap ? 1 : 0);
    return static_cast<int>(serial);
}

GameDate uiData::readLocalDate() {
    const std::tm now = engine::Clock::localTime(engine::Clock::nowSeconds());
    return GameDate{now.tm_year, now.tm_mon, now.tm_mday};
}
