// Journeys through the daily challenge, from the title through the endless game's daily button and
// the calendar into a day's level, played by drags to its end. The day is the start time's: levels
// 6 and 7 of the sample pack deal only their forced pieces before the end, so the drags do not
// depend on the generator.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/UserDefault.h"
#include "journeys/JourneyFixture.h"

namespace journeys {
namespace {

constexpr const char* kDailyOpen = "tests/journeys/settings/daily_open";

TEST_F(JourneyFixture, ADailyChallengeWonIsStoredAsAFinishedDayAndLeftForTheEndlessGame) {
    const JourneyRun run = play("daily_won", kDailyOpen, [](desktop::RunnerOptions& o) {
        o.startTime = 1796558400;  // 6 December 2026, 12:00 UTC
    });
    ASSERT_TRUE(run.passed()) << run.report();
    // The win popup's back button left the level for the endless game.
    EXPECT_EQ(run.screen().rfind("scene orvel::GameScene; display: battle", 0), 0u) << run.screen();
    EXPECT_EQ(run.loggedCount("Java trackEvent dailyChallenge enter,1"), 1);
    EXPECT_EQ(run.loggedCount("Java trackEvent dailyChallenge gameVictory,1"), 1);
    EXPECT_FALSE(run.logged("dailyChallenge gameOver"));
    engine::UserDefault& s = stored();
    EXPECT_EQ(s.getStringForKey("Challenge"), "126_11_6,") << "6 December 2026 finished";
    EXPECT_TRUE(s.getBoolForKey("ChallengeExitGuideCompleted")) << "the spotlight was tapped";
    EXPECT_EQ(s.getIntegerForKey("ChallengeTodayStartCount"), 1);
    EXPECT_EQ(s.getStringForKey("ChallengeGridData", "?"), "");
}

TEST_F(JourneyFixture, ADailyChallengeLostLeavesTheDayUnfinishedAndIsRetried) {
    const JourneyRun run = play("daily_lost", kDailyOpen, [](desktop::RunnerOptions& o) {
        o.startTime = 1796644800;  // 7 December 2026, 12:00 UTC
    });
    ASSERT_TRUE(run.passed()) << run.report();
    // The lose popup's retry button started the level again.
    EXPECT_EQ(run.screen(), "scene orvel::GameScene; display: newbattle");
    EXPECT_EQ(run.loggedCount("Java trackEvent dailyChallenge gameOver,1"), 1);
    EXPECT_EQ(run.loggedCount("Java trackEvent dailyChallenge enter,1"), 2);
    EXPECT_FALSE(run.logged("dailyChallenge gameVictory"));
    EXPECT_EQ(stored().getStringForKey("Challenge", "?"), "");
    EXPECT_EQ(stored().getIntegerForKey("ChallengeTodayStartCount"), 2);
}

}  // namespace
}  // namespace journeys
