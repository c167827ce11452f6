/*
 * Shows the days left in the month and a trophy skeleton whose stage follows the number of
 * finished days, and offers the daily challenge. The play button and the close event both queue
 * their work to the engine thread, closing the form first and then starting a game.
 */
#include "screens/UIFormDailyTips.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/ChallengeScreens.h"

namespace {

// Defers the work, so a form is not closed from inside its own click or event handler.
void queue(std::function<void()> fn) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(fn));
}

}  // namespace

UIFormDailyTips::UIFormDailyTips(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    initUI();
    STools::ButtonBindCallback(
        this, "bt1",
        [] {
            engine::log("UIFormDailyTips::initButton bt1");
            queue([] {
                STools::PopFormRunOutAction(kFormName);
                // The mode, the entry state and the level must be set before the run call below,
                // which takes no arguments.
                uiData::CurrentGameMode = 1;
                uiData::CurrentIntoGameState = 1;
                ChallengeGameMode::SelectLevel = ChallengeGameMode::UserData.getMonthNoPassDayOrToday();
                ChallengeScreens::runWithCurrentGameMode();
            });
        },
        1000);
    kx::SingletonT<kx::UIManager>::getInstance()->registerUIRefreshFunctionWithName(kCloseEvent, this, [] {
        queue([] {
            STools::PopFormRunOutAction(kFormName);
            ChallengeScreens::playAgainOnRunningDisplay();
        });
    });
}

UIFormDailyTips::~UIFormDailyTips() = default;

// Months count from 0, so 1 is February. Year 124 is 2024 and gives 29 days; year 0 is 1900,
// divisible by 100 but not by 400, and gives 28. A month outside 0 to 11 gives 0.
int UIFormDailyTips::daysInMonth(int yearsSince1900, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 0 || month > 11) return 0;
    const int year = yearsSince1900 + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 1 && leap ? 29 : kLengths[month];
}

// Today is not counted: 30 January gives 31 - 30 = 1, and the last day of a month gives 0.
int UIFormDailyTips::daysLeftInMonth(const GameDate& date) {
    return daysInMonth(date.year, date.month) - date.day;
}

// Tests from the highest stage down, so the first match is the right one: 14 days give "stand2",
// 15 give "stand3".
const char* UIFormDailyTips::trophyStandName(int finishedDays) {
    if (finishedDays >= 25) return "stand4";
    if (finishedDays >= 15) return "stand3";
    if (finishedDays >= 5) return "stand2";
    if (finishedDays >= 1) return "stand1";
    return "stand0";
}

void UIFormDailyTips::initUI() {
    const GameDate today = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate();
    if (auto* daysLeft = dynamic_cast<kx::UILabelBase*>(findChildByName(kFormName, "tb4")))
        daysLeft->setString(daysLeftInMonth(today));

    kx::UIBase* parent = findChildByName(kFormName, "or4");
    kx::Spine* trophy = parent ? kx::Spine::create(kTrophySkeleton, "") : nullptr;
    if (!trophy) return;
    // The skins are named by the month counted from 0, so January uses "0".
    trophy->setSkin(std::to_string(today.month));
    trophy->setAnimation(0, trophyStandName(ChallengeGameMode::UserData.getMonthFinishCount()), true);
    parent->addChild(trophy);
}

// The constructor does not bind "bt2", so the opener has to call this to give the button its
// action.
void UIFormDailyTips::setOnCloseClickCallback(std::function<void()> callback) {
    STools::ButtonBindCallback(this, "bt2", std::move(callback), 1000);
}
