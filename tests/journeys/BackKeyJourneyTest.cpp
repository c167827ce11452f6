// The back key on the screens of a day's play: every popup it meets closes and leaves the screen
// beneath as it was, and on the daily display it asks before leaving.
#include <gtest/gtest.h>

#include "journeys/JourneyFixture.h"

namespace journeys {
namespace {

TEST_F(JourneyFixture, TheBackKeyClosesEachPopupAndLeavesTheDailyChallengeAfterAsking) {
    const JourneyRun run = play("back_keys", "tests/journeys/settings/daily_open",
                                [](desktop::RunnerOptions& o) { o.startTime = 1796558400; });  // 6 December 2026, 12:00 UTC
    ASSERT_TRUE(run.passed()) << run.report();
    // The leave confirmation's OK, once, back on the endless display.
    EXPECT_EQ(run.loggedCount("GameScene::init setOKButtonCallback"), 1) << run.report();
    EXPECT_EQ(run.screen().rfind("scene orvel::GameScene; display: battle", 0), 0u) << run.screen();
    EXPECT_EQ(run.screen().find("sure"), std::string::npos) << run.screen();
}

}  // namespace
}  // namespace journeys
