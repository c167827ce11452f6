// The result popup of an endless game: the challenge button's two looks, the
// red dot, the locked tip, the one-time unlock with its spotlight into the
// daily challenge, the peek button and the close event.
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/io/UserDefault.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/NodeGrid.h"
#include "foundation/HistoryScoreInfo.h"
#include "foundation/Tools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UILabelBase.h"
#include "screens/EndPopUpsFixture.h"
#include "screens/UIFormLose.h"
#include "support/InputInjector.h"

using namespace screens_test;
using testsupport::InputInjector;

namespace {

constexpr const char* kPlayedKey = "IsLoseFormChallengeBtnUnlockAnimationPlayed";

class ResultPopUp : public EndPopUpsTest {
protected:
    // Stores the profiles as the game would have them and reads them back:
    // the days of this month (May 2026) won, the challenge open or not and
    // its unlock played or not.
    void storeProfiles(const std::vector<int>& wonDays, bool open, bool played, int rankRedTipsState = 1) {
        // The map is keyed like tm: 126 is 2026 counted from 1900, and 4 is May counted from 0.
        // The day keeps its normal number.
        Tools::DateMap won;
        for (int day : wonDays) won[126][4][day] = 1;
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setStringForKey("Challenge", Tools::toString(won));
        store->setBoolForKey("IsOpenChallengeGameMode", open);
        store->setBoolForKey(kPlayedKey, played);
        store->setIntegerForKey("RankRedTipsState", rankRedTipsState);
        // Both profiles are static and may hold values from an earlier test, so they are reloaded
        // once the store is complete. Call this before opening the result.
        ChallengeGameMode::UserData.load();
        NormalGameMode::UserData.load();
    }
    UIFormLose* openResult(int score = 4321) {
        UIFormLose* result = popUp<UIFormLose>("lose");
        // ASSERT_NE needs a function returning void, so the failure is recorded here and null is
        // returned. Callers assert on the result themselves.
        EXPECT_NE(result, nullptr);
        if (!result) return nullptr;
        orvel::HistoryScoreInfo record;
        record.title = "best of the week";
        result->initUI(score, record);
        return result;
    }
    // The unlock chain is looked up as the first Spine child of "or6". Null means there is no
    // chain, either because none was needed or because its animation has ended.
    static kx::Spine* chainOf(UIFormLose* result) {
        for (engine::Node* node : result->findChildByName("lose", "or6")->getChildren())
            if (auto* chain = dynamic_cast<kx::Spine*>(node)) return chain;
        return nullptr;
    }
    // Finds the first guide mask in the top layer, or null while no spotlight is up.
    GuideMaskLayer* spotlight() const {
        for (engine::Node* node : ui->getTopLayer()->getChildren())
            if (auto* guide = dynamic_cast<GuideMaskLayer*>(node)) return guide;
        return nullptr;
    }
    static std::string text(kx::UIBase* label) { return dynamic_cast<kx::UILabelBase*>(label)->getString(); }
};

TEST_F(ResultPopUp, TheChallengeButtonChangesItsLookAtTwentyFiveWonDays) {
    struct Case {
        int wonDays;
        bool firstLook;
    };
    // 24 and 25 are the two sides of the switch; 0 and 28 check that each look holds away from it.
    for (const Case& c : {Case{0, true}, Case{24, true}, Case{25, false}, Case{28, false}}) {
        SCOPED_TRACE(c.wonDays);
        std::vector<int> days;
        for (int d = 1; d <= c.wonDays; ++d) days.push_back(d);
        // Open and already played, so no unlock gets in the way of the button's look.
        storeProfiles(days, true, true);
        UIFormLose* result = openResult();
        ASSERT_NE(result, nullptr);
        // The looks are two separate buttons, bt3 and bt7, and exactly one of them is visible.
        EXPECT_EQ(child(result, "bt3")->isVisible(), c.firstLook);
        EXPECT_EQ(child(result, "bt7")->isVisible(), !c.firstLook);
        EXPECT_EQ(text(child(result, "tb2")), "4321");
        EXPECT_EQ(text(child(result, "tb3")), "best of the week");
        EXPECT_EQ(chainOf(result), nullptr) << "open and unlocked: no chain";
        EXPECT_FALSE(result->isNeedShowEffect());
        // Removes the popup and steps a frame, so the next case starts from a fresh form.
        ui->removePopUpForm();
        harness.step();
    }
}

TEST_F(ResultPopUp, TheRedDotShowsForAnUnseenBestAndTheLeaderboardButtonMarksItSeen) {
    // State 2 is a best score not yet seen. Pressing the leaderboard button stores 3, which hides
    // the dot now and for later results.
    storeProfiles({}, true, true, 2);
    UIFormLose* result = openResult();
    ASSERT_NE(result, nullptr);
    harness.step(10);
    EXPECT_TRUE(child(result, "or4")->isVisible());
    tap(child(result, "bt5"));
    EXPECT_TRUE(log.contains("UIFormLose::initButton bt5"));
    EXPECT_FALSE(child(result, "or4")->isVisible());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("RankRedTipsState", 0), 3);

    // Writes the seen state afresh and opens another result, so this checks what a new popup reads
    // from the store and not what the first one left on screen.
    storeProfiles({}, true, true, 3);
    UIFormLose* next = openResult();
    EXPECT_FALSE(child(next, "or4")->isVisible());
}

TEST_F(ResultPopUp, TheFirstResultAfterTheChallengeOpenedUnlocksItsButtonOnce) {
    // Open but not yet played is the one combination that starts the unlock. The two won days
    // matter at the end, where the challenge has to pick a day.
    storeProfiles({27, 28}, true, false);
    UIFormLose* result = openResult();
    ASSERT_NE(result, nullptr);
    // Stored before the animation plays, and the popup waits for it.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(kPlayedKey, false));
    EXPECT_TRUE(result->isNeedShowEffect());
    EXPECT_FALSE(result->isChallengeClickable());
    EXPECT_FALSE(result->isTouchEnable());
    ASSERT_NE(chainOf(result), nullptr);
    harness.step(10);
    // The missing log line proves the press never reached the handler; a handler that ran and
    // refused would still have logged.
    tap(child(result, "bt3"));
    EXPECT_FALSE(log.contains("UIFormLose::initButton bt3")) << "the form takes no touch during the unlock";
    int closes = 0;
    // Set before the back key is pressed, so a count of 0 means the key was ignored and not that
    // there was nothing to call.
    result->setCloseCallback([&closes] { ++closes; });
    InputInjector::pressBack();
    harness.step(2);
    EXPECT_EQ(closes, 0) << "the back key leaves the unlocking result alone";

    wait(0.6f);  // "unlock_show" has ended
    EXPECT_EQ(chainOf(result), nullptr);
    EXPECT_TRUE(result->isTouchEnable());
    EXPECT_TRUE(result->isNeedShowEffect()) << "from here on the popup is left through the spotlight only";
    GuideMaskLayer* guide = spotlight();
    ASSERT_NE(guide, nullptr);
    // The spotlight sits on the challenge button, moved by (-3, +24).
    kx::UIBase* button = child(result, "bt3");
    // The spot rectangle is in the clipping node's own space, so its centre is converted to world
    // space before it is compared with the button.
    const engine::Rect& spot = guide->getSpotRect();
    const engine::Vec2 spotCentre =
        guide->getClippingNode()->convertToWorldSpace(engine::Vec2(spot.getMidX(), spot.getMidY()));
    EXPECT_EQ(spotCentre, centreOf(button) + engine::Vec2(-3, 24));
    EXPECT_EQ(spot.size, button->getContentSize());

    // The mask does not take taps as soon as it appears. Tapping before isTouchable() holds would
    // not test the way into the challenge.
    wait(1.5f);  // the spotlight takes taps
    ASSERT_TRUE(guide->isTouchable());
    InputInjector::tap(centreOf(button), 1);
    // Two frames are enough for the button's action to begin but fall short of the 0.2 s delay, so
    // the mode must still be 0 here.
    harness.step(2);
    EXPECT_LT(button->getOpacity(), 255) << "game action 5 runs on the button";
    EXPECT_EQ(uiData::CurrentGameMode, 0) << "the challenge starts 0.2 s after the tap";
    // Together with the two frames this passes the 0.2 s delay, and the mode changes to 1.
    wait(0.3f);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(uiData::CurrentIntoGameState, 1);
    // Days 27 and 28 are won, so the choice steps back past both to 26.
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 26) << "the latest day not won yet";
    EXPECT_EQ(scene->shownGameMode, 1);
    // The mode number alone would not show that the screen changed, so the display in the main
    // form layer is checked for the challenge's own form.
    auto* display = dynamic_cast<kx::UIBase*>(ui->getMainFormLayer()->getChildByName(orvel::GameScene::kDisplayName));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getFormName(), "newbattle");
    wait(0.3f);
    EXPECT_EQ(ui->getPopUpForm("lose"), nullptr) << "the result played its exit";
}

TEST_F(ResultPopUp, TheNextResultAfterAnInterruptedUnlockShowsNoChain) {
    // The first result stores the played flag as it opens. The profiles are not stored again later
    // in this test, since that would overwrite the flag being checked.
    storeProfiles({}, true, false);
    ASSERT_NE(openResult(), nullptr);
    harness.step();
    // The app ends during the animation; the stored flag is read back.
    settings.restart();
    // Reloads the profile from the restarted store, so the next result depends on what was saved
    // and not on values left in memory.
    NormalGameMode::UserData.load();
    ui->removeAllPopUpForm();
    harness.step();
    UIFormLose* next = openResult();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(chainOf(next), nullptr);
    EXPECT_FALSE(next->isNeedShowEffect());
    EXPECT_TRUE(next->isChallengeClickable());
}

TEST_F(ResultPopUp, WithoutTheChainSkeletonTheUnlockEndsAtOnce) {
    // The file is removed and the cache cleared before the popup opens; a skeleton still cached
    // would let the chain load all the same.
    assets.remove("EFFECT/dailybt_chain.json");
    clearSkeletonCache();
    storeProfiles({}, true, false);
    UIFormLose* result = openResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(kPlayedKey, false));
    // The effect flag is set as in the normal unlock, but with no animation to wait for, touch
    // stays on and the spotlight has started without a frame being stepped.
    EXPECT_TRUE(result->isNeedShowEffect());
    EXPECT_TRUE(result->isTouchEnable()) << "the popup never stays untouchable";
    ASSERT_NE(spotlight(), nullptr);
    EXPECT_TRUE(spotlight()->isStarted());
}

TEST_F(ResultPopUp, WhileLockedTheChallengeButtonShowsTheScoreTipOnceAtATime) {
    storeProfiles({}, false, false);
    remoteInts["openDailyChallenge"] = 0;  // the Java side's "no value": the default
    // Opened without openResult(), because the button needs a running action before initUI() is
    // called.
    UIFormLose* result = popUp<UIFormLose>("lose");
    ASSERT_NE(result, nullptr);
    kx::UIBase* button = child(result, "bt3");
    // Five seconds outlasts the setup, so a count of 0 after initUI() means the action was stopped
    // and did not simply finish.
    button->runAction(engine::DelayTime::create(5));
    result->initUI(100, orvel::HistoryScoreInfo());
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u) << "the locked button's actions stop";
    kx::Spine* chain = chainOf(result);
    ASSERT_NE(chain, nullptr);
    // A locked button has the chain too, but only as decoration: no unlock is pending and the form
    // stays usable.
    EXPECT_FALSE(result->isNeedShowEffect());
    harness.step(10);

    tap(button);
    EXPECT_TRUE(log.contains("UIFormLose::initButton bt3"));
    kx::UIBase* tip = result->getLockedTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), result);
    // The remote value 0 is not shown as a score; the tip falls back to 1000.
    EXPECT_EQ(text(tip->findChildByName("battle", "tb7")), "1000");
    // Midway between the peek and leaderboard buttons, at their height.
    const engine::Vec2 point((centreOf(child(result, "bt1")).x + centreOf(child(result, "bt5")).x) / 2,
                             centreOf(child(result, "bt1")).y);
    EXPECT_EQ(tip->getPosition(), point);
    // Attached after the tip has been shown once, so that first showing is not counted and only
    // later ones are.
    int enters = 0;
    tip->getOnEnterActionDelegate() += [&enters](kx::UIBase*) { ++enters; };

    // Without this wait the click interval could swallow the press, and a count of 0 would prove
    // nothing about the visible tip.
    wait(1.1f);  // past the click interval, the tip still shows
    ASSERT_GT(tip->getOpacity(), 0);
    tap(button);
    EXPECT_EQ(enters, 0) << "a press while the tip shows does nothing";
    wait(1.5f);  // the tip has faded
    ASSERT_EQ(tip->getOpacity(), 0);
    tap(button);
    // The faded tip plays its entrance again on the same object and at the same base position.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(result->getLockedTip(), tip) << "built once and kept";
    EXPECT_EQ(tip->getBasePosition(), point);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
}

TEST_F(ResultPopUp, TheTipTellsTheRemoteScore) {
    storeProfiles({}, false, false);
    // Set before the result opens. Unlike the 0 in the test above, a real value replaces the
    // default of 1000.
    remoteInts["openDailyChallenge"] = 2500;
    UIFormLose* result = openResult();
    ASSERT_NE(result, nullptr);
    // Calls the challenge entry directly, so no tap or click interval is involved.
    result->tryToChallengeMode();
    ASSERT_NE(result->getLockedTip(), nullptr);
    EXPECT_EQ(text(result->getLockedTip()->findChildByName("battle", "tb7")), "2500");
}

TEST_F(ResultPopUp, PeekingHidesThePopupWhileHeldAndRestoresTheButton) {
    storeProfiles({}, true, true);
    UIFormLose* result = openResult();
    ASSERT_NE(result, nullptr);
    harness.step(10);
    kx::UIBase* peek = child(result, "bt1");
    // Size and centre are taken before the press, because the button is enlarged while it is held.
    const engine::Size size = peek->getContentSize();
    const engine::Vec2 at = centreOf(peek);
    // The second pass presses the same point again, so it also relies on the first pass having
    // restored the button.
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "touch cancelled" : "touch ended");
        InputInjector::touchDown(at);
        harness.step();
        EXPECT_FALSE(result->isVisible());
        // The enlarged button still catches the release when the finger has moved away, here by
        // (200, 300), so the popup cannot stay hidden.
        EXPECT_EQ(peek->getContentSize(), engine::Size(1440, 2560));
        if (cancelled)
            InputInjector::touchCancel(at);
        else
            InputInjector::touchUp(at + engine::Vec2(200, 300));  // anywhere on the enlarged button
        harness.step();
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(peek->getContentSize(), size);
    }
}

TEST_F(ResultPopUp, TheCloseEventRunsTheCloseCallbackInTheNextQueueDrain) {
    storeProfiles({}, true, true);
    UIFormLose* result = openResult();
    ASSERT_NE(result, nullptr);
    // Fired before any callback is set, to show that the event copes with an empty one.
    ui->callUIRefreshFunctionsWithName(UIFormLose::kCloseEvent, false);
    harness.step(2);  // no callback yet: nothing happens

    int closes = 0, restarts = 0;
    result->setCloseCallback([&closes] { ++closes; });
    result->setRestartCallback([&restarts] { ++restarts; });
    ui->callUIRefreshFunctionsWithName(UIFormLose::kCloseEvent, false);
    // The event only queues the callback; the count moves from 0 to 1 with the next frame.
    EXPECT_EQ(closes, 0) << "queued, not run inside the event";
    harness.step();
    EXPECT_EQ(closes, 1);

    harness.step(10);
    tap(child(result, "bt2"));
    // The close button uses the same callback as the event, which makes the second call. The
    // restart button has its own and leaves this count alone.
    EXPECT_EQ(closes, 2);
    tap(child(result, "bt4"));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ui->getTopPopUpForm(), result) << "the callbacks decide what closes";
}

}  // namespace
