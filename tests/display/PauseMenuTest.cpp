// The endless display's pause menu ("option2"), opened by the pause button or
// the back key of a play scene in the endless game and driven by touches.
#include <gtest/gtest.h>

#include <string>

#include "display/DisplayFixture.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/CoverScene.h"
#include "screens/GameScene.h"
#include "screens/UIFormGame.h"
#include "screens/UIFormOption.h"
#include "support/PlayLayerFixtures.h"

namespace {

using displaytest::DisplayTest;

// Opens the pause menu over a running play scene, taps its buttons and checks the effect on the
// layer, the counters, the stored values and the log. menu() searches the open pop-ups by form
// name on each call, so null means that the menu has closed. Opening and closing are animated, and
// the tests wait 0.4 s after opening and 0.5 s after closing before they look again.
class PauseMenu : public DisplayTest {
protected:
    UIFormOption* menu() const { return dynamic_cast<UIFormOption*>(ui()->getPopUpForm(UIFormOption::kFormName)); }
    // Null when the menu is closed or has no such button, so a lookup after closing does not touch
    // a form that is gone.
    kx::UIBase* menuButton(const char* name) const {
        UIFormOption* m = menu();
        return m ? m->findChildByName(UIFormOption::kFormName, name) : nullptr;
    }
    // Opens the menu with the back key and lets its enter action finish.
    UIFormOption* openByBack() {
        // Returns null if the key opened nothing, which callers assert on before using the menu.
        back();
        wait(0.4f);
        return menu();
    }
};

TEST_F(PauseMenu, TheBackKeyOpensTheMenuAndClosesItAgain) {
    // Set before the menu opens, so that the label tb3 has a known text to show.
    SDKConfig::version = "2.3.4";
    ASSERT_NE(runPlayScene(0), nullptr);
    UIFormOption* m = openByBack();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(topPopUp(), m);
    auto* version = dynamic_cast<kx::UILabelTTF*>(m->findChildByName(UIFormOption::kFormName, "tb3"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "2.3.4");
    // The back key on the open menu plays its exit, which closes it.
    back();
    wait(0.5f);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(topPopUp(), nullptr);
}

TEST_F(PauseMenu, ThePauseButtonOpensTheMenuAndCloseClosesIt) {
    ASSERT_NE(runPlayScene(0), nullptr);
    tapNamed("bt2");
    EXPECT_TRUE(log.contains("UIFormGame::initButton bt2"));
    wait(0.4f);
    ASSERT_NE(menu(), nullptr);
    tap(menuButton("bt1"));
    EXPECT_TRUE(log.contains("UIFormOption::initButton bt1"));
    wait(0.5f);
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(PauseMenu, RestartTwiceWithinASecondRestartsOnceCountsOnceAndAsksForAnInterstitial) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    // Known start values tell one restart from two: one gives 5 and 11, two would give 6 and 12.
    NormalGameMode::UserData.gameCounterOneDay = 4;
    NormalGameMode::UserData.enterGameBattleCount = 10;
    // Cleared first, so the 1 checked below can only come from the restart.
    uiData::CurrentIntoGameState = 0;
    GameLayer* first = d->getGameLayer();
    ASSERT_NE(openByBack(), nullptr);
    kx::UIBase* restart = menuButton("bt4");
    ASSERT_NE(restart, nullptr);
    tap(restart);
    // The layer is replaced during the tap itself, before the menu has finished closing.
    GameLayer* second = d->getGameLayer();
    EXPECT_NE(second, first) << "a new game on a new layer";
    EXPECT_EQ(second->getParent(), d);
    EXPECT_EQ(uiData::CurrentIntoGameState, 1) << "a fresh start";
    tap(restart, 500);  // the menu is on its way out; the click interval refuses it anyway
    EXPECT_EQ(d->getGameLayer(), second);
    EXPECT_EQ(NormalGameMode::UserData.gameCounterOneDay, 5);
    EXPECT_EQ(NormalGameMode::UserData.enterGameBattleCount, 11);
    // The battle count must reach storage as well as memory.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("EnterGameBattleCount", 0), 11);
    EXPECT_TRUE(log.contains("showFullAd 3 passlevel"));
    EXPECT_TRUE(log.contains("UIFormOption::initButton bt4"));
    wait(0.5f);
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(PauseMenu, HomeReachesTheTitleAfterTheFadeAndAsksForAnInterstitial) {
    ASSERT_NE(runPlayScene(0), nullptr);
    ASSERT_NE(openByBack(), nullptr);
    tap(menuButton("bt2"));
    EXPECT_TRUE(log.contains("UIFormOption::initButton bt2"));
    EXPECT_TRUE(log.contains("showFullAd 4 passlevel"));
    // The title scene comes only after the fade, so the running scene is checked a second later.
    wait(1.f);
    EXPECT_NE(dynamic_cast<orvel::CoverScene*>(harness.director()->getRunningScene()), nullptr);
}

TEST_F(PauseMenu, TheLeaderboardDotGoesOnceSeenAndStaysOffInTheNextMenu) {
    // State 2 is a state in which the dot shows; tapping the leaderboard button moves it to 3,
    // which hides the dot and is stored.
    NormalGameMode::UserData.rankRedTipsState = 2;
    ASSERT_NE(runPlayScene(0), nullptr);
    UIFormOption* m = openByBack();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->getRankRedDot(), nullptr);
    EXPECT_TRUE(m->getRankRedDot()->isVisible());
    tap(menuButton("bt3"));
    EXPECT_TRUE(log.contains("UIFormOption::initButton bt3"));
    EXPECT_FALSE(m->getRankRedDot()->isVisible());
    EXPECT_EQ(NormalGameMode::UserData.rankRedTipsState, 3);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("RankRedTipsState", 0), 3);
    EXPECT_EQ(menu(), m) << "the menu stays open beneath the leaderboard";
    // Closing and reopening builds the check on the saved state, not on the dot that was just
    // hidden.
    tap(menuButton("bt1"));
    wait(0.5f);
    m = openByBack();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->getRankRedDot()->isVisible());
}

TEST_F(PauseMenu, TheBackKeyOfOtherModesAndOfAnotherDisplayOpensNoMenu) {
    ASSERT_NE(runPlayScene(3), nullptr);
    back();
    EXPECT_EQ(topPopUp(), nullptr) << "the tutorial ignores the back key";
    // A menu opened on its own has no display to restart: Restart still closes it.
    auto* m = dynamic_cast<UIFormOption*>(ui()->popUpFormByName(UIFormOption::kFormName, false));
    ASSERT_NE(m, nullptr);
    // Popping the form up by name does not tie it to a display, so its buttons are wired here with
    // a null one.
    m->initButton(nullptr);
    wait(0.4f);
    GameLayer* layer = display()->getGameLayer();
    tap(m->findChildByName(UIFormOption::kFormName, "bt4"));
    // Restart finds no display to act on, so the play scene's layer must stay the same object
    // while the menu still closes.
    EXPECT_EQ(display()->getGameLayer(), layer);
    wait(0.5f);
    EXPECT_EQ(menu(), nullptr);
}

}  // namespace
