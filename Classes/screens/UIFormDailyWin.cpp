/*
 * Runs the popup of a won level: it shows the trophy progress through its own progress manager and
 * leads either back to the endless game or on to another unfinished day.
 */
#include "screens/UIFormDailyWin.h"

#include "engine/base/Log.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/ChallengeScreens.h"

UIFormDailyWin::UIFormDailyWin(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    STools::ButtonBindCallback(
        this, "bt1",
        [this] {
            engine::log("UIFormDailyWin::initButton bt1");
            toNormalGame();
        },
        1000);
    STools::ButtonBindCallback(
        this, "bt3",
        [] {
            engine::log("UIFormDailyWin::initButton bt3");
            STools::PopFormRunOutAction(kFormName);
            uiData::CurrentGameMode = 1;
            // The level must be chosen before the display restarts, because the replay call takes
            // no day.
            ChallengeGameMode::SelectLevel = ChallengeGameMode::UserData.getMonthNoPassDayOrToday();
            ChallengeScreens::playAgainOnRunningDisplay();
        },
        1000);
    kx::SingletonT<kx::UIManager>::getInstance()->registerUIRefreshFunctionWithName(kCloseEvent, this,
                                                                                    [this] { toNormalGame(); });
}

UIFormDailyWin::~UIFormDailyWin() = default;

// The manager is a member, so it stays alive as long as the popup while an animated progress
// plays.
void UIFormDailyWin::initProgress(bool animated) { _progress.init(this, "tb1", "tb4", "tb6", "or3", animated); }

void UIFormDailyWin::toNormalGame() { ChallengeScreens::queueResumeEndlessGame(kFormName); }
