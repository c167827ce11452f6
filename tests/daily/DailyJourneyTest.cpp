// Whole roads through the daily challenge by taps and the back key, over the
// sample pack: from the endless display through the calendar into the day's
// level and back by the leave confirmation.
#include <gtest/gtest.h>

#include "daily/DailyGameFixture.h"
#include "engine/scene/Director.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormGame.h"

using dailytest::DailyGame;

namespace {

class DailyJourney : public DailyGame {};

}  // namespace

TEST_F(DailyJourney, FromTheEndlessGameThroughTheCalendarIntoTodaysLevelAndBackByTheLeaveConfirmation) {
    storeBool("GuideCompleted", true);
    storeBool("ChallengeGuideCompleted", true);
    boot();
    orvel::GameScene* scene = play(0);
    ASSERT_NE(scene, nullptr);
    auto* endless = dynamic_cast<UIFormGame*>(display());
    ASSERT_NE(endless, nullptr);
    // The endless mode opens the challenge button at the start of its game.
    endless->setChallengeButton(true, false, 0);

    tap(element(endless, "bt3"), 30);
    kx::UIBase* calendar = popUp("daily");
    ASSERT_NE(calendar, nullptr);
    later(1.5);
    tap(element(calendar, "bt3"), 30);
    EXPECT_EQ(popUp("daily"), nullptr);
    UIFormChallenge* daily = challenge();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 29);
    EXPECT_EQ(dynamic_cast<kx::UILabelTTF*>(element(daily, "tb3"))->getString(), "DEC 29, 2026");
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
    settle(30);

    tap(element(daily, "bt3"), 30);
    kx::UIBase* sure = popUp("sure");
    ASSERT_NE(sure, nullptr);
    tap(element(sure, "bt1"), 30);
    EXPECT_EQ(popUp("sure"), nullptr);
    EXPECT_EQ(challenge(), nullptr);
    ASSERT_NE(dynamic_cast<UIFormGame*>(display()), nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    EXPECT_EQ(uiData::CurrentIntoGameFrom, 1);
    EXPECT_EQ(scene->shownGameMode, 0);
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
    EXPECT_EQ(countLines("showFullAd 7 passlevel"), 1);

    // The back key in the endless game now opens its pause menu, not the
    // leave confirmation.
    back(30);
    EXPECT_EQ(popUp("sure"), nullptr);
    EXPECT_NE(popUp("option2"), nullptr);
}
