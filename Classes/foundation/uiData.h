#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/GameDate.h"
#include "foundation/GemAnimationInfo.h"
#include "foundation/RowColData.h"

namespace orvel {
class RunDataManager;
}

// The game's user data: the piece shapes, the player's stored settings and
// dates, the daily bookkeeping, the rating-request rule, and the statics that
// the board, the play layer and the screens share. Reached through
// kx::SingletonT<uiData>; engine thread only.
class uiData {
public:
    // Piece shapes by type, cells in file order.
    std::map<int, std::vector<RowColData>> shapes;
    // This month's gem animations.
    orvel::GemAnimationInfo monthGemAnimation;
    // Today, as of the last updateGameDate.
    GameDate currentDate;

    // Stored day values (daySerial - 1); 0 means not set.
    int firstGameDay = 0;      // "FirstGameDay"
    int popUpRateFormDay = 0;  // "PopUpRateFormDay"
    int day = 0;               // "Day": the last day seen
    int todayTryShowInterstitialAdCount = 0;  // "TodayTryShowInterstitialAdCount"
    bool isFirstPopNickName = false;  // "IsFirstPopNickName"
    bool isSoundCanPlay = true;       // "UserDefault_IsSoundCanPlay"
    bool isVibrateOpen = true;        // "IsVibrateOpen"
    bool isRatetused = false;         // "IsRatetused": the rate button was pressed
    std::string nickName;                   // "UserDefault_NickName"
    std::string countryCode = "WW";         // "UserDefault_CountryCode"
    std::string curVersion;                 // "CurVersion"
    std::string lastShowUpdateTipsVersion;  // "LastShowUpdateTipsVersion"
    // The date of the last save: "Year", "Month", and the day of the month
    // under "Week".
    GameDate lastDate{100, 1, 1};

    // Board and tray sizes and the board geometry (set by the play layer).
    static int engineRow;
    static int engineCol;
    static int engineModeCount;
    static int engineSpaceW;
    static int engineSpaceH;
    static int engineStarX;
    static int engineStarY;
    static int engineEndX;
    static int engineEndY;
    // 0 endless, 1 daily challenge, 2 fill-the-shape, 3 endless tutorial,
    // 4 challenge tutorial.
    static int CurrentGameMode;
    // 1 a fresh game, 0 resume the stored one.
    static int CurrentIntoGameState;
    // Where the player entered the game from.
    static int CurrentIntoGameFrom;

    // The whole start-up load: the daily levels, the shapes, the stored
    // data and the date.
    void load();
    void loadLevelData();
    // Fills `shapes` from "data/puz.json"; false when the file is missing,
    // malformed or not an array. An element with fewer numbers than its cell
    // count asks for is skipped.
    bool loadJewelsData();
    // The same from the older "data/ModesRowCol.json", whose first element
    // is not a shape.
    bool loadJewelsDataOld();
    // Reads every stored key with its default, then the modes' and tools'
    // stored records.
    void loadUserData();
    // The date, the app version and this month's gem animations (none for
    // a month the gem-animation table lacks).
    void init();
    void init(const orvel::RunDataManager& runData);
    // Reads today's date (one clock reading), tells the modes' records about
    // it, and on a new day (or the first run) updates the day values and
    // saves.
    void updateGameDate();
    GameDate getCurrentGameDate() const { return currentDate; }
    // Writes every stored key; the last save's date becomes currentDate.
    void saveUserData();

    // Whether the rating request may be offered after an endless game;
    // `bestBeaten`: the game beat the all-time best.
    bool canPopupRateForm(bool bestBeaten) const;
    // The older rule: on the three days after the first play day, once a day.
    bool canPopupRateFormOld() const;

    void setSoundCanPlay(bool on);
    void setVibrateOpen(bool on);

    static bool Is9x9();

    // The cells of a shape type; an empty list (and no new entry) for a type
    // the shape file lacks.
    const std::vector<RowColData>& getShape(int type) const;
    bool hasShape(int type) const { return shapes.find(type) != shapes.end(); }

    // Days since 1 January of year 1, plus one, with the Gregorian leap rule.
    static int daySerial(const GameDate& date);
    // The stored form of a day (daySerial - 1): equal exactly on the same day.
    static int dayValue(const GameDate& date) { return daySerial(date) - 1; }
    // Today's local date from the clock.
    static GameDate readLocalDate();
};
