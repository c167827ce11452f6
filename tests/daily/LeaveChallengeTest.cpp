// Leaving and restarting a daily level through the confirmation "sure": by
// the display's buttons and by the back key, over the sample pack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "daily/DailyGameFixture.h"
#include "engine/scene/Director.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormSure.h"

using dailytest::DailyGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Both ways of leaving share these two helpers; they differ only in how the confirmation is opened
// and in the log line its OK writes.
class LeaveChallenge : public DailyGame {
protected:
    // The confirmation open on top, with its text of the type shown.
    UIFormSure* openedSure(int type) {
        // Returns null when no confirmation is open, so the caller's ASSERT_NE stops the test
        // before anything is tapped.
        auto* sure = dynamic_cast<UIFormSure*>(popUp("sure"));
        if (!sure) return nullptr;
        // The two texts exclude each other: for LeaveChallenge tb1 must be visible and tb4 hidden,
        // for RestartChallenge the reverse.
        EXPECT_EQ(element(sure, "tb1")->isVisible(), type == UIFormSure::LeaveChallenge);
        EXPECT_EQ(element(sure, "tb4")->isVisible(), type == UIFormSure::RestartChallenge);
        settle(30);  // its entrance
        return sure;
    }
    // OK on the confirmation: the display switch waits for the queue.
    void confirmLeaving(UIFormSure* sure, UIFormChallenge* d, const std::string& okLine) {
        // The tap settles for 0 frames, so the next checks see the moment between the OK callback
        // and the switch: the callback has logged, the same display still stands and no ad has
        // been requested.
        tap(element(sure, "bt1"), 0);
        EXPECT_EQ(countLines(okLine), 1);
        EXPECT_EQ(challenge(), d);
        EXPECT_TRUE(logLines("showFullAd").empty());
        settle(30);
        EXPECT_EQ(popUp("sure"), nullptr);
        EXPECT_EQ(challenge(), nullptr);
        EXPECT_EQ(uiData::CurrentGameMode, 0);
        EXPECT_EQ(uiData::CurrentIntoGameFrom, 1);
        auto* scene = dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene());
        // ASSERT macros return from the function they stand in, which must therefore be void; a
        // failure here ends the helper but not the test that called it.
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->shownGameMode, 0);
        ASSERT_NE(display(), nullptr);
        EXPECT_EQ(display()->getFormName(), "battle");
        // The interstitial of a left daily challenge, after the switch.
        EXPECT_THAT(logLines("showFullAd "), ::testing::Contains("showFullAd 7 passlevel"));
    }
};

}  // namespace

TEST_F(LeaveChallenge, TheLeaveButtonConfirmsThenResumesTheEndlessGameOnTheSamePlaySceneAndAsksForTheAd) {
    UIFormChallenge* d = playLevel(2);
    ASSERT_NE(d, nullptr);
    auto* scene = harness.director()->getRunningScene();
    tap(element(d, "bt3"));
    EXPECT_EQ(countLines("UIFormChallenge::initButton bt3"), 1);
    UIFormSure* sure = openedSure(UIFormSure::LeaveChallenge);
    ASSERT_NE(sure, nullptr);
    confirmLeaving(sure, d, "UIFormChallenge::initButton exitBtn setOKButtonCallback");
    // The same scene pointer before and after shows that leaving swaps the display inside the
    // running play scene and does not build a new one.
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
}

TEST_F(LeaveChallenge, TheBackKeyConfirmsLeavingTheSameWay) {
    UIFormChallenge* d = playLevel(2);
    ASSERT_NE(d, nullptr);
    back();
    UIFormSure* sure = openedSure(UIFormSure::LeaveChallenge);
    ASSERT_NE(sure, nullptr);
    // The back key's confirmation gets its OK callback from GameScene, not from the form, so a
    // different log line is expected while the outcome stays the same.
    confirmLeaving(sure, d, "GameScene::init setOKButtonCallback");
}

TEST_F(LeaveChallenge, CancellingKeepsTheLevelAndRestartingConfirmedStartsItAgain) {
    UIFormChallenge* d = playLevel(4);
    ASSERT_NE(d, nullptr);
    GameLayer* first = d->getGameLayer();
    tap(element(d, "bt2"));
    UIFormSure* sure = openedSure(UIFormSure::RestartChallenge);
    ASSERT_NE(sure, nullptr);
    // On the confirmation bt2 cancels and bt1 confirms. After cancelling, the game layer is still
    // the one the level started with.
    tap(element(sure, "bt2"), 30);
    EXPECT_EQ(popUp("sure"), nullptr);
    EXPECT_EQ(d->getGameLayer(), first);

    later(1.5);
    tap(element(d, "bt2"));
    sure = openedSure(UIFormSure::RestartChallenge);
    ASSERT_NE(sure, nullptr);
    // Cleared by hand so that the 1 checked below can only have been set by the confirmed restart.
    uiData::CurrentIntoGameState = 0;
    tap(element(sure, "bt1"), 30);
    EXPECT_EQ(countLines("UIFormChallenge::initButton restartBtn setOKButtonCallback"), 1);
    EXPECT_EQ(popUp("sure"), nullptr);
    EXPECT_EQ(challenge(), d);
    // A restart keeps the display and replaces its game layer; the selected day stays 4 and the
    // target slots are filled again.
    EXPECT_NE(d->getGameLayer(), first);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 4);
    EXPECT_EQ(uiData::CurrentIntoGameState, 1);
    EXPECT_EQ(d->getTargetSlots().size(), 3u);
    // Unlike leaving, a restart asks for no interstitial.
    EXPECT_TRUE(logLines("showFullAd").empty());
}
