// The calendar journey: from the title into the endless game, whose challenge
// button opens the daily calendar; a past day not played yet is chosen and its
// level opens on the daily-challenge display.
#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "journeys/JourneyFixture.h"
#include "modes/ChallengeGameMode.h"

namespace journeys {
namespace {

TEST_F(JourneyFixture, TheCalendarAndAPastDay) {
    // 15 December 2026 (the journeys' day), with the 3rd, the 14th and the 15th won.
    const JourneyRun run = play("daily_calendar", "tests/journeys/settings/challenge_open");
    ASSERT_TRUE(run.passed()) << run.report();
    EXPECT_TRUE(run.logged("UIFormGame::setChallengeButton bt3"));
    EXPECT_EQ(run.loggedCount("UIFormDaily::initButton bt4"), 2) << "two days back";
    EXPECT_TRUE(run.logged("UIFormDaily::initButton bt3"));
    EXPECT_TRUE(run.logged("Java trackEvent dailyChallenge enter,1"));
    EXPECT_EQ(run.screen(), "scene orvel::GameScene; display: newbattle; popups: tips_other");
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 13);
    // The challenge button was pressed today; no day was finished by opening one.
    engine::UserDefault& s = stored();
    EXPECT_EQ(s.getIntegerForKey("LastClickChallengeButtonDay"), 15);
    EXPECT_EQ(s.getStringForKey("Challenge"), "126_11_3,126_11_14,126_11_15,");
}

}  // namespace
}  // namespace journeys
