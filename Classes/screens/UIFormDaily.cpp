/*
 * Builds the calendar popup in one pass: the constructor copies the finished days and the date,
 * then finds the controls, binds the buttons and shows today. After that the step buttons move the
 * shown day by one and onChangeDate redraws from it. Playing hands the shown day to the challenge
 * mode through static fields and restarts the running scene. The order in the constructor matters,
 * since onChangeDate works through pointers that initUI and initButton fill in and skips those
 * still null.
 */
#include "screens/UIFormDaily.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/CollectProgressManager.h"
#include "screens/GameScene.h"
#include "screens/UIFormCollect.h"

UIFormDaily::UIFormDaily(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    _monthFinishDays = ChallengeGameMode::UserData.getMonthFinishData();
    const GameDate date = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate();
    _year = date.year;
    _month = date.month;
    _today = date.day;
    _shownDay = _today;
    initUI();
    initButton();
    onChangeDate(_today);
    // Static: nothing of it outlives this constructor but what the controls show.
    CollectProgressManager progress;
    progress.init(this, "tb1", "tb7", "tb9", "or4", false);
}

UIFormDaily::~UIFormDaily() = default;

kx::UIBase* UIFormDaily::element(const char* name) { return findChildByName(getFormName(), name); }

void UIFormDaily::initUI() {
    _dateLabel = dynamic_cast<kx::UILabelTTF*>(element("tb3"));
    _finishedMark = element("or7");
    _earlierDayHint = element("or10");
    if (!_earlierDayHint) return;
    // Stops at the first unfinished day before today. With today = 5 and days 1, 2, 4 and 5
    // finished, it stops at day 3 and the hint shows; on day 1 there is nothing to look at and it
    // stays hidden.
    bool earlierOpen = false;
    for (int day = 1; day < _today && !earlierOpen; ++day) earlierOpen = !isFinished(day);
    _earlierDayHint->setVisible(isFinished(_today) && earlierOpen);
}

void UIFormDaily::initButton() {
    auto bind = [this](const char* name, int interval, std::function<void()> action) {
        const std::string line = std::string("UIFormDaily::initButton ") + name;
        return STools::ButtonBindCallback(
            this, name,
            [line, action = std::move(action)] {
                engine::log("%s", line.c_str());
                action();
            },
            interval);
    };
    bind("bt3", kClickInterval, [this] { play(); });
    kx::UIBase* collection = bind("bt2", kClickInterval, [] {
        kx::UIBase* popUp = kx::SingletonT<kx::UIManager>::getInstance()->popUpFormByName(UIFormCollect::kFormName, false);
        if (auto* collect = dynamic_cast<UIFormCollect*>(popUp)) collect->initUI(false);
    });
    bind("bt1", kClickInterval, [] { STools::PopFormRunOutAction(kFormName); });
    _previousButton = bind("bt4", kStepInterval, [this] {
        // Decrements first, so the new day is drawn. The lower bound comes from onChangeDate,
        // which hides this button on day 1.
        onChangeDate(--_shownDay);
        if (_earlierDayHint && _earlierDayHint->isVisible()) _earlierDayHint->setVisible(false);
    });
    _nextButton = bind("bt5", kStepInterval, [this] { onChangeDate(++_shownDay); });
    const bool anyFinished = !_monthFinishDays.empty();
    if (collection) collection->setVisible(anyFinished);
    if (kx::UIBase* none = element("or9")) none->setVisible(!anyFinished);
}

void UIFormDaily::play() {
    if (_playing) return;
    // Stays set, so a second click before the queued switch runs does nothing.
    _playing = true;
    setTouchEnable(false);
    // Copied because the queued function closes this form before it uses the day, so it must not
    // read the member.
    const int day = _shownDay;
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([day] {
        STools::PopFormRunOutAction(kFormName);
        uiData::CurrentGameMode = 1;
        uiData::CurrentIntoGameState = 1;
        ChallengeGameMode::SelectLevel = day;
        if (auto* scene = dynamic_cast<orvel::GameScene*>(engine::Director::getInstance()->getRunningScene()))
            scene->runWithCurrentGameMode();
    });
}

void UIFormDaily::onChangeDate(int day) {
    // With today = 5, day 1 offers only the next button and day 5 only the previous one; on the
    // first of the month both are hidden.
    if (_nextButton) _nextButton->setVisible(day < _today);
    if (_previousButton) _previousButton->setVisible(day > 1);
    if (_dateLabel) {
        char year[16];
        // The year counts from 1900, so 124 prints as 2024.
        std::snprintf(year, sizeof year, "%04d", _year + 1900);
        _dateLabel->setString(STools::GetMonthName(_month) + " " + std::to_string(day) + " " + year);
    }
    if (_finishedMark) _finishedMark->setVisible(isFinished(day));
}
