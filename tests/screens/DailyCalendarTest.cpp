// The daily calendar over the endless game's play scene, on the sample pack,
// driven by taps and the back key with a fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/NodeGrid.h"
#include "engine/scene/Director.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "screens/GameScene.h"
#include "screens/PackGame.h"
#include "screens/UIFormCollect.h"
#include "screens/UIFormDaily.h"
#include "support/InputInjector.h"

using screenstest::PackGame;

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The game is built in open(), because each test chooses its own date, and the other helpers use
// it, so open() must come first. guideSeen is copied into the user data there too, and setting it
// after open() has no effect.
class DailyCalendar : public ::testing::Test {
protected:
    // The game on day `today` of December 2026 with those days of the month
    // finished, its calendar open over the play scene.
    UIFormDaily* open(int today, std::initializer_list<int> finished) {
        game = std::make_unique<PackGame>(2026, 12, today);
        EXPECT_TRUE(game->ready());
        // Without a ready game or a play scene there is nothing to open. The null ends the test at
        // its own assertion.
        if (!game->ready() || !game->startPlayScene()) return nullptr;
        // The days are stored after the game is up but before the popup, so the calendar is built
        // from them.
        for (int day : finished) ChallengeGameMode::UserData.finishData[126][11][day] = 1;
        ChallengeGameMode::UserData.guideCompleted = guideSeen;
        // An earlier month counts for nothing here.
        ChallengeGameMode::UserData.finishData[126][10][3] = 1;
        auto* daily = dynamic_cast<UIFormDaily*>(ui()->popUpFormByName("daily", false));
        game->harness.step(30);
        return daily;
    }
    kx::UIBase* at(UIFormDaily* daily, const char* name) { return PackGame::element(daily, name); }
    // An element that is missing counts as not shown.
    bool shows(UIFormDaily* daily, const char* name) {
        kx::UIBase* e = at(daily, name);
        return e && e->isVisible();
    }
    std::string text(UIFormDaily* daily, const char* name) {
        auto* label = dynamic_cast<kx::UILabelTTF*>(at(daily, name));
        return label ? label->getString() : "(none)";
    }
    // Compares whole lines and counts repeats, so a test can tell one handled press from two,
    // which a plain contains check cannot.
    int logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : game->log.lines()) n += l == line;
        return n;
    }

    // The display the play scene shows now.
    std::string display() const {
        engine::Node* layer = ui()->getMainFormLayer();
        auto* shown = layer ? dynamic_cast<kx::UIBase*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
        return shown ? shown->getFormName() : "(none)";
    }

    std::unique_ptr<PackGame> game;
    bool guideSeen = true;
};

TEST_F(DailyCalendar, OnTheFirstDayPlayingStartsLevelOneInTheChallenge) {
    UIFormDaily* daily = open(1, {});
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->getToday(), 1);
    EXPECT_EQ(text(daily, "tb3"), "DEC 1 2026");
    // Day 1 is both the first of the month and today, so there is no day to step to on either
    // side.
    EXPECT_FALSE(shows(daily, "bt4"));
    EXPECT_FALSE(shows(daily, "bt5"));
    EXPECT_FALSE(shows(daily, "or10"));
    EXPECT_FALSE(shows(daily, "or7"));
    // No finished day: the grey box instead of the collection, 0 of 5.
    EXPECT_FALSE(shows(daily, "bt2"));
    EXPECT_TRUE(shows(daily, "or9"));
    EXPECT_EQ(text(daily, "tb7"), "0");
    EXPECT_EQ(text(daily, "tb9"), "5");
    EXPECT_EQ(dynamic_cast<kx::UIProgressBar*>(at(daily, "tb1"))->getPercent(), 0.f);

    // Set to 0 so that the 1 found after the switch can only come from the press.
    uiData::CurrentIntoGameState = 0;
    orvel::GameScene* scene = game->playScene();
    ASSERT_EQ(scene->shownGameMode, 0);
    // Two taps before the switch runs: the first shuts the form's touch.
    kx::UIBase* play = at(daily, "bt3");
    // The spot is taken once and both taps are injected directly, with no harness step between
    // them, so the queued switch is still waiting when the second tap arrives.
    const engine::Rect r = play->getTouchRectInWorldTransform();
    testsupport::InputInjector::tap(engine::Vec2(r.getMidX(), r.getMidY()));
    // The taps are 1.5 s apart on the clock and still only one press is logged: what stops the
    // second is the form's closed touch.
    game->clock.clock().advanceSeconds(1.5);
    testsupport::InputInjector::tap(engine::Vec2(r.getMidX(), r.getMidY()));
    EXPECT_EQ(logged("UIFormDaily::initButton bt3"), 1);
    EXPECT_FALSE(daily->isTouchEnable());
    EXPECT_EQ(scene->shownGameMode, 0) << "the switch waits for the engine thread's queue";
    // One step runs the queue, and the mode, the state, the level and the display have all changed
    // after it.
    game->harness.step();
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(uiData::CurrentIntoGameState, 1);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 1);
    EXPECT_EQ(scene->shownGameMode, 1);
    EXPECT_EQ(display(), "newbattle") << "the play scene shows the daily challenge";
    game->harness.step(30);
    EXPECT_FALSE(ui()->isPopUpFormExit("daily")) << "closed by its exit action";
    // Counted again once the form has gone, to show that the second tap was dropped and not merely
    // delayed.
    EXPECT_EQ(logged("UIFormDaily::initButton bt3"), 1);
}

TEST_F(DailyCalendar, BeforeTheChallengeTutorialPlayingStartsTheTutorial) {
    // Has to be set before open(), which copies it.
    guideSeen = false;
    UIFormDaily* daily = open(12, {});
    ASSERT_NE(daily, nullptr);
    game->tap(daily, "bt3");
    game->harness.step();
    EXPECT_EQ(display(), "newbattle");
    // Today is day 12, but the tutorial takes level 32, a number no day of a month can have, and
    // mode 4 in place of the challenge's 1.
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 32);
    EXPECT_EQ(uiData::CurrentGameMode, 4);
}

TEST_F(DailyCalendar, SteppingThroughTheMonthShowsEachDaysMark) {
    // The days are given out of order on purpose of nothing but the set: the count of 3 depends on
    // how many are finished, not on their order.
    UIFormDaily* daily = open(5, {4, 5, 1});
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(text(daily, "tb3"), "DEC 5 2026");
    EXPECT_TRUE(shows(daily, "or7"));
    EXPECT_TRUE(shows(daily, "or10")) << "today is finished and day 3 is not";
    EXPECT_TRUE(shows(daily, "bt4"));
    EXPECT_FALSE(shows(daily, "bt5")) << "no day after today";
    EXPECT_TRUE(shows(daily, "bt2"));
    EXPECT_FALSE(shows(daily, "or9"));
    EXPECT_EQ(text(daily, "tb7"), "3");
    EXPECT_EQ(text(daily, "tb9"), "5");

    // A new day while it is open changes nothing.
    game->clock.clock().advanceSeconds(24 * 3600);
    kx::SingletonT<uiData>::getInstance()->updateGameDate();

    struct Step {
        const char* button;
        int day;
        bool finished, previous, next;
    };
    // Each entry is the button, the day it leads to and what that day shows. Four steps go back
    // from 5 to 1 and four return. The finished mark follows days 1, 4 and 5, the previous button
    // is missing only on day 1 and the next button only on day 5.
    const Step steps[] = {
        {"bt4", 4, true, true, true},   {"bt4", 3, false, true, true}, {"bt4", 2, false, true, true},
        {"bt4", 1, true, false, true},  {"bt5", 2, false, true, true}, {"bt5", 3, false, true, true},
        {"bt5", 4, true, true, true},   {"bt5", 5, true, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.button << " to " << s.day);
        game->tap(daily, s.button);
        EXPECT_EQ(daily->getShownDay(), s.day);
        EXPECT_EQ(text(daily, "tb3"), "DEC " + std::to_string(s.day) + " 2026");
        EXPECT_EQ(shows(daily, "or7"), s.finished);
        EXPECT_EQ(shows(daily, "bt4"), s.previous);
        EXPECT_EQ(shows(daily, "bt5"), s.next);
        // This holds on the way back too: returning to today does not bring the hint back.
        EXPECT_FALSE(shows(daily, "or10")) << "the hint went at the first step back";
    }
    EXPECT_EQ(daily->getToday(), 5);
    // Every tap in the table was handled once. The count is taken here because the next tap on
    // "bt4" would make it five.
    EXPECT_EQ(logged("UIFormDaily::initButton bt4"), 4);
    EXPECT_EQ(logged("UIFormDaily::initButton bt5"), 4);

    // Playing a finished day starts it afresh.
    game->tap(daily, "bt4");
    game->tap(daily, "bt3");
    // Stepping back from 5 leads to day 4, which is finished. It can still be played, and in the
    // ordinary challenge mode.
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 4);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(display(), "newbattle");
}

TEST_F(DailyCalendar, TheHintStaysHiddenWithoutAnOpenEarlierDay) {
    // Today is finished but so are days 1 and 2, so there is no earlier day for the hint to point
    // to.
    UIFormDaily* daily = open(3, {1, 2, 3});
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(shows(daily, "or10"));
    UIFormDaily* later = nullptr;
    {
        // Today open: no hint either.
        ChallengeGameMode::UserData.finishData[126][11].erase(3);
        // Days 1 and 2 stay finished and only today is open again. The calendar is popped up anew
        // after the change so that it is built from the new data.
        later = dynamic_cast<UIFormDaily*>(ui()->popUpFormByName("daily", false));
    }
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(shows(later, "or10"));
    EXPECT_FALSE(shows(later, "or7"));
}

TEST_F(DailyCalendar, TheCollectionOpensFromTheTrophyButton) {
    UIFormDaily* daily = open(20, {2, 7});
    ASSERT_NE(daily, nullptr);
    game->tap(daily, "bt2");
    EXPECT_TRUE(game->log.contains("UIFormDaily::initButton bt2"));
    auto* collect = ui()->getPopUpForm<UIFormCollect*>("collect");
    ASSERT_NE(collect, nullptr);
    // The collection lies over the calendar, which stays open beneath it and is still there once
    // the collection has closed.
    EXPECT_EQ(ui()->getTopPopUpForm(), collect);
    game->harness.step(30);
    game->tap(collect, "bt1");
    EXPECT_TRUE(game->log.contains("UIFormCollect::initUI bt1"));
    game->harness.step(30);
    EXPECT_FALSE(ui()->isPopUpFormExit("collect"));
    EXPECT_TRUE(ui()->isPopUpFormExit("daily"));
}

TEST_F(DailyCalendar, TheCloseButtonAndTheBackKeyCloseIt) {
    UIFormDaily* daily = open(10, {});
    ASSERT_NE(daily, nullptr);
    game->tap(daily, "bt1");
    EXPECT_TRUE(game->log.contains("UIFormDaily::initButton bt1"));
    game->harness.step(30);
    EXPECT_FALSE(ui()->isPopUpFormExit("daily"));

    // Opened a second time because the close button has already removed the first one, and the
    // back key needs a calendar to close.
    ui()->popUpFormByName("daily", false);
    game->harness.step(30);
    testsupport::InputInjector::pressBack();
    game->harness.step(30);
    EXPECT_FALSE(ui()->isPopUpFormExit("daily"));
    EXPECT_EQ(uiData::CurrentGameMode, 0) << "the back key leaves the game alone";
}

}  // namespace
