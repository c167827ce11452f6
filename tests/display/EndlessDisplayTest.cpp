// The endless display: construction on the pack's "battle", the history
// panel, the challenge button with its red dot and locked tip, the tools and
// their hint marks, touches, and the play layer it hosts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ModeBomb.h"
#include "board/ModeRotate.h"
#include "display/DisplayFixture.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Sprite.h"
#include "foundation/AnyParam.h"
#include "foundation/CommonTools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormGame.h"
#include "support/PlayLayerFixtures.h"

namespace {

using displaytest::DisplayTest;

// A settled panel is named after its period counted from 1, such as "5". A transition names both
// ends, such as "5to1".
std::string panelAnimation(UIFormGame* d) { return d->getHistoryPanel()->getAnimationName(nullptr); }

class EndlessDisplay : public DisplayTest {};

TEST_F(EndlessDisplay, ThePlaySceneOfTheEndlessGameShowsTheDisplayWithItsPlayLayer) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->getGameLayer(), nullptr);
    EXPECT_EQ(d->getGameLayer()->getParent(), d);
    EXPECT_EQ(d->getGameLayer()->getLocalZOrder(), UIFormBaseGame::kGameLayerZOrder);
    EXPECT_NE(mode(), nullptr) << "the test mode stands in front of the layer";
    // Its parts from the pack's form.
    ASSERT_NE(d->getHistoryPanel(), nullptr);
    EXPECT_EQ(d->getHistoryPanel()->getParent(), element("or6"));
    ASSERT_EQ(d->getHistoryLabels().size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(d->getHistoryPanel()->getSlotChild(std::to_string(k + 1)), d->getHistoryLabels()[k]) << k;
    ASSERT_NE(d->getLeaf(), nullptr);
    EXPECT_EQ(d->getLeaf()->getParent(), element("or12"));
    EXPECT_EQ(d->getLeaf()->getAnimationName(nullptr), "stand2");
    // -1 means that the panel has not been opened on a period yet.
    EXPECT_EQ(d->getShownPeriod(), -1);
    EXPECT_FALSE(d->isPanelBusy());
    EXPECT_EQ(d->getChallengeButton(), nullptr) << "set up by the mode";
    const std::vector<kx::UIBase*> slots = d->getModeParentNodes();
    EXPECT_EQ(slots, (std::vector<kx::UIBase*>{element("or3"), element("or4"), element("or5")}));
    EXPECT_EQ(d->getBlockMapParentNode(), element("tb1"));
    // Modes 2 and 3 play on it too; mode 1 has a display of its own.
    EXPECT_NE(runPlayScene(3), nullptr);
    // The null is the expected answer here: the scene exists, but display() finds no UIFormGame in
    // it.
    EXPECT_EQ(runPlayScene(1), nullptr);
}

TEST_F(EndlessDisplay, ToolCountsAndScoreShowWhatIsStored) {
    // Written after the fixture's loading steps and before the scene is built, so the labels have
    // to pick the counts up while the display is set up.
    ModeRotate::UserData.count = 3;
    ModeBomb::UserData.count = 7;
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    auto* rotate = dynamic_cast<kx::UILabelTTF*>(element("tb9"));
    auto* bomb = dynamic_cast<kx::UILabelTTF*>(element("tb8"));
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(rotate->getString(), "3");
    EXPECT_EQ(bomb->getString(), "7");
    ModeRotate::UserData.count = 2;
    ModeBomb::UserData.count = 0;
    // The refresh goes through call() with the action's name and empty parameters, so the new
    // number has to come from the stored count and not from the caller.
    d->call(DisplayNames::RefreshRotatePropCount, AnyParam());
    d->call(DisplayNames::RefreshBombPropCount, AnyParam());
    EXPECT_EQ(rotate->getString(), "2");
    EXPECT_EQ(bomb->getString(), "0");
    d->setSocreText(1234, false);
    EXPECT_EQ(dynamic_cast<kx::UILabelFNT*>(element("tb4"))->getString(), "1234");
}

TEST_F(EndlessDisplay, TheBannerComesASecondAfterTheDisplayAndAtOnceOnARestartOnceTheTutorialIsDone) {
    NormalGameMode::UserData.guideCompleted = false;
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    // Longer than the one-second delay, so a banner that was merely late would show up in the
    // count.
    wait(1.5f);
    d->playAgain();
    EXPECT_EQ(javaCallCount("showBanner"), 0u) << "not during the tutorial";

    // Set while the first display is still running: the flag is read when that display leaves, and
    // this is why exactly one closeBanner is expected below.
    NormalGameMode::UserData.guideCompleted = true;
    d = runPlayScene(3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(javaCallCount("closeBanner"), 1u) << "the old display left with a mode whose tutorial is done";
    // 0.9 s is 54 frames and the 0.2 s after it 12 more, so the two checks stand on either side of
    // the one-second mark.
    wait(0.9f);
    EXPECT_EQ(javaCallCount("showBanner"), 0u);
    wait(0.2f);
    ASSERT_EQ(javaCallCount("showBanner"), 1u);
    EXPECT_EQ(java.callsTo("showBanner")[0].args[0].toString(), "4");
    // No wait follows, so the second call must have come from the restart itself.
    d->playAgain();
    EXPECT_EQ(javaCallCount("showBanner"), 2u);
}

// ---- History panel ------------------------------------------------------------------

struct OpeningCase {
    // Five best scores, from today's at index 0 to the all-time one at index 4.
    std::vector<int> bests;
    int score;
    // The period expected to be shown, counted from 0; the panel's animation is this number plus
    // 1.
    int period;
};

// The score is looked for first, and the highest matching index wins: 300 stands at 2 and 3, so
// the panel opens on 3. Without a match today's best is looked for in the same way: 100 stands at
// 0 and 4 in the second row, so it opens on 4. In the third row 100 stands only at 0.
TEST_F(EndlessDisplay, ThePanelOpensOnTheLongestPeriodOfTheScoreElseOfTodaysBest) {
    const std::vector<OpeningCase> cases = {
        {{100, 200, 300, 300, 500}, 300, 3},  // year and month hold the score: the longer one
        {{100, 150, 150, 150, 100}, 50, 4},   // no best is the score; all time equals today's
        {{100, 150, 150, 150, 200}, 50, 0},   // nothing matches: today
        {{40, 40, 40, 40, 40}, 40, 4},
    };
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    for (const OpeningCase& c : cases) {
        NormalGameMode::UserData.historyScore = c.bests;
        NormalGameMode::UserData.gameScore = c.score;
        // One display serves all the rows, so this call has to read the profile anew and replace
        // the period left by the row before.
        d->initHistoryScoreText();
        EXPECT_EQ(d->getShownPeriod(), c.period) << c.bests[0] << " " << c.score;
        EXPECT_EQ(panelAnimation(d), std::to_string(c.period + 1)) << "opened at once, no transition";
        EXPECT_FALSE(d->isPanelBusy());
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d->getHistoryLabels()[k]->getString(), std::to_string(c.bests[k]));
    }
}

TEST_F(EndlessDisplay, TheHistoryButtonCyclesThePeriodsAndIgnoresTapsWhileATransitionPlays) {
    NormalGameMode::UserData.historyScore = {1, 2, 3, 4, 5};
    // 5 is only the last best, so the panel opens on period 4 and the first tap has to wrap round
    // to 0.
    NormalGameMode::UserData.gameScore = 5;
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    d->initHistoryScoreText();
    ASSERT_EQ(d->getShownPeriod(), 4);

    tapNamed("bt4");
    EXPECT_TRUE(log.contains("UIFormGame::initButton bt4"));
    EXPECT_EQ(panelAnimation(d), "5to1");
    // The shown period changes as soon as the transition starts; the busy flag tells whether the
    // panel has arrived.
    EXPECT_EQ(d->getShownPeriod(), 0);
    EXPECT_TRUE(d->isPanelBusy());
    // A tap while it plays (and past the click interval) does nothing.
    tapNamed("bt4");
    EXPECT_EQ(panelAnimation(d), "5to1");
    EXPECT_EQ(d->getShownPeriod(), 0);
    // 30 frames are enough for the transition to end, after which the panel takes the settled
    // animation and accepts taps again.
    wait(0.5f);
    EXPECT_EQ(panelAnimation(d), "1");
    EXPECT_FALSE(d->isPanelBusy());

    // The wrap above was the first of five steps; these four complete the round.
    const std::vector<std::string> transitions = {"1to2", "2to3", "3to4", "4to5"};
    for (const std::string& t : transitions) {
        tapNamed("bt4");
        EXPECT_EQ(panelAnimation(d), t);
        wait(0.5f);
    }
    EXPECT_EQ(d->getShownPeriod(), 4) << "five taps come back to the start";
    EXPECT_EQ(panelAnimation(d), "5");
}

TEST_F(EndlessDisplay, AScoreOfAnotherPeriodMovesThePanelAndSettlesOnTheLatestOne) {
    NormalGameMode::UserData.historyScore = {10, 10, 10, 10, 90};
    NormalGameMode::UserData.gameScore = 10;
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    d->initHistoryScoreText();
    // 10 stands at 0 to 3, and the longest of these periods wins.
    ASSERT_EQ(d->getShownPeriod(), 3);
    // All five change, although the next call names only period 3. The last label is checked to
    // show that every label is written again and not just the one of the period passed in.
    NormalGameMode::UserData.historyScore = {95, 95, 95, 95, 95};
    d->setHistoryScoreText(3, false);
    EXPECT_FALSE(d->isPanelBusy()) << "the shown period: labels only";
    EXPECT_EQ(d->getHistoryLabels()[4]->getString(), "95");
    d->setHistoryScoreText(4, false);
    EXPECT_EQ(panelAnimation(d), "4to5");
    EXPECT_TRUE(d->isPanelBusy());
    // A new period during the transition starts its own one.
    d->setHistoryScoreText(1, false);
    // It starts from 5, not 4: the shown period became 4 when "4to5" began, so the new transition
    // leaves from there, although the first had not finished.
    EXPECT_EQ(panelAnimation(d), "5to2");
    wait(0.5f);
    // Only the latest target counts. The end of the interrupted transition must not put the panel
    // on "5".
    EXPECT_EQ(panelAnimation(d), "2");
    EXPECT_EQ(d->getShownPeriod(), 1);
    EXPECT_FALSE(d->isPanelBusy());
    // A period the panel does not have writes the labels only.
    d->setHistoryScoreText(7, false);
    // The panel's periods are 0 to 4, so 7 leaves both the shown period and the busy flag as they
    // were.
    EXPECT_EQ(d->getShownPeriod(), 1);
    EXPECT_FALSE(d->isPanelBusy());
}

TEST_F(EndlessDisplay, APanelNeverOpenedOnAPeriodShowsTodayOnTheFirstTapAndStaysUsable) {
    // The tutorial and fill-the-shape never open the panel: the first tap
    // asks for a transition the skeleton lacks.
    UIFormGame* d = runPlayScene(3);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->getShownPeriod(), -1);
    tapNamed("bt4");
    // The step from -1 goes to 0. Transitions are named by period plus 1, so this one would be
    // "0to1".
    EXPECT_EQ(d->getShownPeriod(), 0);
    EXPECT_EQ(panelAnimation(d), "1");
    // The flag must not stay set when no transition can play: nothing would end it, and every
    // later tap would be ignored. The next tap shows that the button still works.
    EXPECT_FALSE(d->isPanelBusy());
    tapNamed("bt4");
    EXPECT_EQ(panelAnimation(d), "1to2");
    wait(0.5f);
    EXPECT_EQ(panelAnimation(d), "2");
}

// ---- Challenge button -------------------------------------------------------------

struct RedDotCase {
    // The first two fields are passed to setChallengeButton(); the next two are put into the
    // profile before the call.
    bool open;
    bool force;
    bool clickedToday;
    int finishedDays;
    // Whether the dot is expected to be visible.
    bool dot;
};

// Replaces all finished days with days 1 to the given number of the current month; 0 leaves none.
// The tests go up to 25, which every month has.
void finishDaysThisMonth(int days) {
    const GameDate today = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate();
    ChallengeGameMode::UserData.finishData.clear();
    for (int day = 1; day <= days; ++day) ChallengeGameMode::UserData.finishData[today.year][today.month][day] = 1;
}

// A locked challenge has no dot, even when forced. An open one has it when forced, whatever else
// holds; otherwise only without a click today and with fewer than 25 finished days, so 24 shows it
// and 25 does not.
TEST_F(EndlessDisplay, TheRedDotCallsWhileTheChallengeIsOpenNotClickedTodayAndTheMonthIsNotDone) {
    const std::vector<RedDotCase> cases = {
        {true, false, false, 24, true},  {true, false, false, 25, false}, {true, false, true, 24, false},
        {true, true, true, 25, true},    {false, true, false, 0, false},  {false, false, false, 24, false},
    };
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    const int today = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate().day;
    kx::UIBase* dot = element("or15");
    ASSERT_NE(dot, nullptr);
    for (const RedDotCase& c : cases) {
        // today % 28 + 1 is a valid day that always differs from today: 5 gives 6, 28 gives 1 and
        // 31 gives 4.
        NormalGameMode::UserData.lastClickChallengeButtonDay = c.clickedToday ? today : today % 28 + 1;
        finishDaysThisMonth(c.finishedDays);
        d->setChallengeButton(c.open, c.force, 1000);
        EXPECT_EQ(dot->isVisible(), c.dot) << c.open << c.force << c.clickedToday << c.finishedDays;
        // The button is the same element whether the challenge is open or locked.
        EXPECT_EQ(d->getChallengeButton(), element("bt3"));
    }
}

TEST_F(EndlessDisplay, AClickOnTheOpenChallengeOpensTheCalendarHidesTheDotAndStoresTheDay) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    const int today = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate().day;
    NormalGameMode::UserData.lastClickChallengeButtonDay = today % 28 + 1;
    // The flag goes negated into the force argument below, so a player who has never clicked gets
    // the dot in any case.
    NormalGameMode::UserData.isHasClickChallengeButton = false;
    finishDaysThisMonth(3);
    d->setChallengeButton(true, !NormalGameMode::UserData.isHasClickChallengeButton, 1000);
    ASSERT_TRUE(element("or15")->isVisible());
    tapNamed("bt3");
    EXPECT_TRUE(log.contains("UIFormGame::setChallengeButton bt3"));
    EXPECT_FALSE(element("or15")->isVisible());
    EXPECT_TRUE(NormalGameMode::UserData.isHasClickChallengeButton);
    EXPECT_EQ(NormalGameMode::UserData.lastClickChallengeButtonDay, today);
    // The day must reach the settings store too, not only the profile in memory.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LastClickChallengeButtonDay", 0), today);
    // Set up again on the same day: no dot.
    d->setChallengeButton(true, !NormalGameMode::UserData.isHasClickChallengeButton, 1000);
    // This needs both changes made by the click. With the flag alone the old day would still call
    // for the dot, as only 3 days are finished; with the day alone the force argument would.
    EXPECT_FALSE(element("or15")->isVisible());
}

TEST_F(EndlessDisplay, TheLockedChallengeShowsItsTipAtTheAnchorAgainOnlyOnceItFaded) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    d->setChallengeButton(false, false, 2500);
    EXPECT_FALSE(element("or15")->isVisible());
    tapNamed("bt3");
    // The two log lines tell the cases apart: this one comes when no tip exists yet, the other
    // when a tip is already there.
    EXPECT_TRUE(log.contains("challengeBtn null"));
    kx::UIBase* tip = d->getLockedTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), d);
    EXPECT_EQ(tip->getLocalZOrder(), UIFormGame::kLockedTipZOrder);
    EXPECT_EQ(tip->getBasePosition(), element("or8")->getWorldPosition());
    auto* need = dynamic_cast<kx::UILabelTTF*>(tip->findChildByName(UIFormGame::kFormName, "tb7"));
    ASSERT_NE(need, nullptr);
    // The number passed to setChallengeButton() as its third argument is the one the tip shows.
    EXPECT_EQ(need->getString(), "2500");
    EXPECT_GT(tip->getOpacity(), 0);

    // Still showing: a second click changes nothing.
    log.clear();
    // Moved away as a marker: if the next click placed the tip again, it would not stay at (1, 1).
    tip->setPosition(engine::Vec2(1, 1));
    tapNamed("bt3");
    EXPECT_TRUE(log.contains("challengeBtn not is null"));
    EXPECT_EQ(tip->getPosition(), engine::Vec2(1, 1));

    // Once its enter action has faded it out, a click shows it again.
    wait(3.f);
    // Full transparency is what makes the tip ready to be shown again, so this must hold before
    // the next tap means anything.
    ASSERT_EQ(tip->getOpacity(), 0);
    tapNamed("bt3");
    EXPECT_EQ(d->getLockedTip(), tip) << "built once";
    // The marker position is gone, so this click did place the tip again.
    EXPECT_EQ(tip->getPosition(), element("or8")->getWorldPosition());
    // A few frames for the restarted enter action to bring the opacity up from 0.
    wait(0.1f);
    EXPECT_GT(tip->getOpacity(), 0);
}

// The look a button's clip player shows (the pack's ui_common action), -1 without one.
int lookOf(kx::UIBase* button) {
    // Gives -1 both when the button has no animation and when the animation has no player yet, so
    // a missing part shows as a wrong number and not as a crash.
    kx::AniPlayer* player = CommonTools::getAnimation(button);
    return player && player->getPlayer() ? player->getPlayer()->getActionID() : -1;
}

TEST_F(EndlessDisplay, TheSoundAndChallengeButtonsShowTheirLooks) {
    // ui_common: the sound button's look 0 is action 3 and look 1 action 4; the challenge
    // button's look 0 (open) is action 1 and look 1 (locked) action 2.
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(lookOf(element("bt1")), 3) << "sound on";
    tapNamed("bt1");
    EXPECT_EQ(lookOf(element("bt1")), 4) << "sound off";
    // Changes the look without a tap, so the click interval plays no part here.
    d->updateVoiceButton(true);
    EXPECT_EQ(lookOf(element("bt1")), 3);
    d->setChallengeButton(false, false, 100);
    EXPECT_EQ(lookOf(element("bt3")), 2);
    d->setChallengeButton(true, false, 100);
    EXPECT_EQ(lookOf(element("bt3")), 1);
}

// ---- Tools, touch and sound ---------------------------------------------------------

TEST_F(EndlessDisplay, ToolButtonsTakeAClickEvery300MsTheOthersEverySecond) {
    // The rotate tool gets a stock, so that the result of the taps depends on their timing and not
    // on an empty count.
    ModeRotate::UserData.count = 5;
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    GameLayer* layer = d->getGameLayer();
    ASSERT_NE(layer, nullptr);
    tapNamed("bt6");
    EXPECT_TRUE(layer->modeRotate.isOn());
    tapNamed("bt6", 200);
    EXPECT_TRUE(layer->modeRotate.isOn()) << "within 300 ms: ignored";
    // 200 and 150 make 350 ms since the last click that was taken. The ignored click must not
    // restart the interval, or 150 ms would be too early.
    tapNamed("bt6", 150);
    EXPECT_FALSE(layer->modeRotate.isOn());

    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    ASSERT_TRUE(sound->isSoundCanPlay());
    tapNamed("bt1");
    EXPECT_FALSE(sound->isSoundCanPlay());
    tapNamed("bt1", 600);
    EXPECT_FALSE(sound->isSoundCanPlay()) << "within a second: ignored";
    // The same sum for the slower buttons: 600 and 500 make 1100 ms since the click that was
    // taken.
    tapNamed("bt1", 500);
    EXPECT_TRUE(sound->isSoundCanPlay());
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("UserDefault_IsSoundCanPlay", false));
}

TEST_F(EndlessDisplay, HintMarksSitOverTheTraySlotsAndOtherSlotsAreIgnored) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    AnyParam all;
    // One parameter set for each tray slot, in slot order; the middle one is hidden so that a
    // mix-up of slots would be noticed.
    std::vector<AnyParam> flags(3);
    flags[0].add(DisplayNames::IsVisible, true);
    flags[1].add(DisplayNames::IsVisible, false);
    flags[2].add(DisplayNames::IsVisible, true);
    all.add(DisplayNames::IsVisibles, flags);
    d->call(DisplayNames::SetAllRotateTipsVisible, all);
    ASSERT_EQ(d->getRotateHints().size(), 3u);
    const char* parents[] = {"or21", "or22", "or23"};
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_NE(d->getRotateHints()[k], nullptr);
        EXPECT_EQ(d->getRotateHints()[k]->getParent(), element(parents[k]));
        EXPECT_EQ(d->getRotateHints()[k]->isVisible(), k != 1);
    }
    // Just below, just above and far beyond the slots 0 to 2. Each call asks for the opposite of
    // what the marks show, so a write to a wrong slot would be seen in the checks below.
    for (int slot : {-1, 3, 100}) {
        d->setRotateTipsVisible(slot, false);
        d->setBombTipsVisible(slot, true);
    }
    EXPECT_TRUE(d->getRotateHints()[0]->isVisible());
    ASSERT_EQ(d->getBombHints().size(), 3u);
    for (engine::Sprite* mark : d->getBombHints()) EXPECT_FALSE(mark->isVisible());
    AnyParam one;
    one.add(DisplayNames::Index, 2);
    one.add(DisplayNames::IsVisible, true);
    d->call(DisplayNames::SetBombTipsVisible, one);
    EXPECT_TRUE(d->getBombHints()[2]->isVisible());
    // No frame has run since the call, so this is the angle the mark starts from before its action
    // turns it.
    EXPECT_FLOAT_EQ(d->getBombHints()[2]->getRotation(), -20.f);
    // The marks keep turning (one action each).
    wait(0.2f);
    EXPECT_NE(d->getRotateHints()[0]->getRotation(), 0.f);
}

TEST_F(EndlessDisplay, TouchOffSwitchesTheButtonsButNotTheToolsAndBlocksTheBackKey) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr);
    d->setAllTouchEnable(false);
    for (const char* name : {"bt1", "bt2", "bt4"}) EXPECT_FALSE(element(name)->getEnableUserTouch()) << name;
    EXPECT_TRUE(element("bt3")->getEnableUserTouch()) << "not set up yet: left alone";
    // The tool buttons keep their own touch while the display's touch is off.
    EXPECT_TRUE(element("bt5")->getEnableUserTouch());
    EXPECT_TRUE(element("bt6")->getEnableUserTouch());
    EXPECT_FALSE(d->isTouchEnable());
    back();
    // With touch off the back key must open nothing; the same key opens the options popup once
    // touch is on again.
    EXPECT_EQ(topPopUp(), nullptr);
    // Sets the challenge button up while touch is still off, so that bt3 now belongs to the
    // buttons that are switched on below.
    d->setChallengeButton(true, false, 0);
    d->setAllTouchEnable(true);
    for (const char* name : {"bt1", "bt2", "bt3", "bt4"}) EXPECT_TRUE(element(name)->getEnableUserTouch()) << name;
    back();
    EXPECT_EQ(topPopUpName(), "option2");
}

}  // namespace
