#pragma once

#include <map>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

namespace kx {
class UILabelTTF;
}

// The daily calendar, the popup "daily" over the endless display: one day of
// the current game month at a time (days 1 to today), whether its level is
// finished, stepping buttons, the month's trophy progress and the way into
// the trophy collection. Playing a day replaces the endless display by the
// daily-challenge display with that day's level.
//
// The month, today and the finished days are read once when the form is
// built; a date change while it is open does not move it.
class UIFormDaily : public kx::CreateSimpleT<UIFormDaily, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "daily";
    static constexpr int kClickInterval = 1000;
    static constexpr int kStepInterval = 100;

    explicit UIFormDaily(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormDaily() override;

    // Finds the date label, the finished mark and the earlier-day hint; the
    // hint shows while today is finished and an earlier day is not.
    void initUI();
    void initButton();
    // Shows the day (stepping buttons, date, finished mark); the callers
    // keep the shown day.
    void onChangeDate(int day);

    int getYear() const { return _year; }
    int getMonth() const { return _month; }
    int getShownDay() const { return _shownDay; }
    int getToday() const { return _today; }
    const std::map<int, int>& getMonthFinishDays() const { return _monthFinishDays; }

private:
    kx::UIBase* element(const char* name);
    bool isFinished(int day) const { return _monthFinishDays.count(day) != 0; }
    void play();

    int _year = 0;
    int _month = 0;
    int _shownDay = 1;
    int _today = 1;
    std::map<int, int> _monthFinishDays;
    kx::UIBase* _previousButton = nullptr;
    kx::UIBase* _nextButton = nullptr;
    kx::UILabelTTF* _dateLabel = nullptr;
    kx::UIBase* _finishedMark = nullptr;
    kx::UIBase* _earlierDayHint = nullptr;
    bool _playing = false;
};
