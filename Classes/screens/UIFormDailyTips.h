#pragma once

#include <functional>
#include <string>

#include "foundation/GameDate.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The invitation to the daily challenge after an endless game
// ("daily_tips"): the days left in the month and the month's trophy stage.
// "bt1" plays the latest unfinished day on the daily-challenge display,
// "bt2" runs the opener's close callback, and the back key (through
// "NormalGameFormDailyTipsClose") starts a new endless game.
class UIFormDailyTips : public kx::CreateSimpleT<UIFormDailyTips, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "daily_tips";
    static constexpr const char* kCloseEvent = "NormalGameFormDailyTipsClose";
    static constexpr const char* kTrophySkeleton = "daily_unlock";

    explicit UIFormDailyTips(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormDailyTips() override;

    void initUI();
    // "bt2" runs `callback`.
    void setOnCloseClickCallback(std::function<void()> callback);

    // Days of the date's month after the date's day (February has 29 in a
    // leap year).
    static int daysLeftInMonth(const GameDate& date);
    static int daysInMonth(int yearsSince1900, int month);
    // The trophy's idle animation for a number of finished days.
    static const char* trophyStandName(int finishedDays);
};
