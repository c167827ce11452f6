// The popup of a won daily level ("daliy_win") over the sample pack: the
// next day on the same display, the trophy progress and its unlock, and the
// ways back to the endless game.
#include <gtest/gtest.h>

#include "daily/DailyGameFixture.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormDailyWin.h"
#include "support/InputInjector.h"

using dailytest::DailyGame;

namespace {

// The fixture adds only the winning step; starting a level, stored settings and lookups of popups
// and elements come from DailyGame.
class DailyWin : public DailyGame {
protected:
    // The level won as the daily-challenge mode records it, then its popup.
    UIFormDailyWin* win(bool animated) {
        // The day has to be finished before the popup opens, because the tests expect the popup's
        // count and progress to include the level just won.
        ChallengeGameMode::UserData.finish();
        auto* popUp = dynamic_cast<UIFormDailyWin*>(ui->popUpFormByName("daliy_win", false));
        // A missing popup is returned as null instead of being dereferenced, so the ASSERT_NE in
        // the calling test reports it.
        if (popUp) popUp->initProgress(animated);
        settle(30);
        return popUp;
    }
    std::string title(UIFormChallenge* d) { return dynamic_cast<kx::UILabelTTF*>(element(d, "tb3"))->getString(); }
};

}  // namespace

// A stored day reads as years since 1900, month from 0, day: 126_11_28 is 1900 + 126 = 2026,
// December, the 28th.
TEST_F(DailyWin, TheNextDayButtonPlaysTheLatestUnfinishedDayOnTheSameDisplay) {
    // 29 December 2026; the 28th was won before.
    storeString("Challenge", "126_11_28,");
    UIFormChallenge* d = playLevel(29);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(title(d), "DEC 29, 2026");
    GameLayer* layer = d->getGameLayer();
    UIFormDailyWin* popUp = win(false);
    ASSERT_NE(popUp, nullptr);
    // Two days count as won: the stored 28th and the 29th that win() has just finished.
    EXPECT_EQ(dynamic_cast<kx::UILabelTTF*>(element(popUp, "tb4"))->getString(), "2");

    tap(element(popUp, "bt3"), 30);
    EXPECT_EQ(countLines("UIFormDailyWin::initButton bt3"), 1);
    // The local popUp hides the fixture's method of the same name, hence the this-> in the call.
    EXPECT_EQ(this->popUp("daliy_win"), nullptr);
    EXPECT_EQ(challenge(), d);
    EXPECT_NE(d->getGameLayer(), layer);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    // The search runs backwards from the 29th: 29 and 28 are won, so 27 is the latest day still
    // open.
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 27);
    EXPECT_EQ(title(d), "DEC 27, 2026");
}

// Four stored days plus the 5th make five, the number at which the trophy unlocks.
TEST_F(DailyWin, TheFifthNewDayUnlocksTheTrophyAndOpensTheCollectionOverThePopup) {
    storeString("Challenge", "126_11_1,126_11_2,126_11_3,126_11_4,");
    UIFormChallenge* d = playLevel(5);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(win(true), nullptr);
    settle(60 * 6);
    ASSERT_NE(popUp("collect"), nullptr);
    EXPECT_NE(popUp("daliy_win"), nullptr);
    EXPECT_EQ(ui->getTopPopUpForm(), popUp("collect"));
}

// The 5th is already in the record, so finishing it again adds no new day and the count stays at
// five. The wait is as long as in the unlock test, so a collection that opened late would still be
// caught.
TEST_F(DailyWin, ADayWonBeforeShowsTheProgressWithoutTheUnlock) {
    storeString("Challenge", "126_11_1,126_11_2,126_11_3,126_11_4,126_11_5,");
    UIFormChallenge* d = playLevel(5);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(win(false), nullptr);
    settle(60 * 6);
    EXPECT_EQ(popUp("collect"), nullptr);
    EXPECT_EQ(ui->getTopPopUpForm(), popUp("daliy_win"));
}

TEST_F(DailyWin, BackAndTheBackKeyLeaveForTheEndlessGameInTheNextDrains) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "bt1");
        if (!byKey) {
            ASSERT_NE(playLevel(3), nullptr);
        } else {
            // The first round ended in the endless game, so the second puts the mode and the day
            // back by hand before it starts the play scene.
            uiData::CurrentGameMode = 1;
            ChallengeGameMode::SelectLevel = 3;
            play(1);
            ASSERT_NE(challenge(), nullptr);
        }
        UIFormDailyWin* popUp = win(false);
        ASSERT_NE(popUp, nullptr);
        if (byKey)
            testsupport::InputInjector::pressBack();
        else
            tap(element(popUp, "bt1"), 0);
        // With no settling after the press, the challenge display must still stand; it is replaced
        // only while the following frames run.
        EXPECT_NE(challenge(), nullptr);
        settle(30);
        EXPECT_EQ(this->popUp("daliy_win"), nullptr);
        EXPECT_EQ(challenge(), nullptr);
        EXPECT_EQ(uiData::CurrentGameMode, 0);
        EXPECT_EQ(uiData::CurrentIntoGameFrom, 1);
        EXPECT_EQ(uiData::CurrentIntoGameState, 0);
    }
    // One line after two rounds: the tap wrote it, and the back key leaves without passing through
    // the button's handler.
    EXPECT_EQ(countLines("UIFormDailyWin::initButton bt1"), 1);
}
