// Journeys through the endless game, played as a player meets it: the script under
// tests/journeys/scripts/ drives the runner from the loading scene on, the test checks what the
// run logged, what was on screen at the end and what it left in the stored settings. The
// pictures each script saves land in the build tree, build/test/journeys/NAME/, with the run's
// log (run.log) and its settings (UserDefault.json).
//
// Adding a journey: write tests/journeys/scripts/NAME.txt (the runner's script lines, see
// desktop/InputScript.h: wait for forms and log lines with await-form / await-log rather than
// counting frames, check with expect-form / expect-log, picture with shot, end with quit), and a
// test here or in a file of its own beside this one:
//
//   TEST_F(JourneyFixture, Name) {
//       const JourneyRun run = play("NAME", "tests/runner/settings/tutorial_done");  // "" starts fresh
//       ASSERT_TRUE(run.passed()) << run.report();
//       EXPECT_TRUE(stored().getBoolForKey("GuideCompleted"));
//   }
//
// Settings folders of the journeys' own go under tests/journeys/settings/.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/UserDefault.h"
#include "journeys/JourneyFixture.h"

namespace journeys {
namespace {

TEST_F(JourneyFixture, FirstStartPlaysTheTutorialThenTheEndlessGame) {
    const JourneyRun run = play("first_start");
    ASSERT_TRUE(run.passed()) << run.report();
    EXPECT_TRUE(run.logged("GuideGameMode::GuideForm::init bt1")) << "the skip button";
    EXPECT_EQ(run.screen(), "scene orvel::GameScene; display: battle");
    engine::UserDefault& s = stored();
    EXPECT_TRUE(s.getBoolForKey("GuideCompleted"));
    EXPECT_EQ(s.getIntegerForKey("GameScore", -1), 0);
    EXPECT_EQ(s.getStringForKey("UserDefault_CountryCode"), "US") << "the loopback lookup's answer";
}

TEST_F(JourneyFixture, AnEndlessGameEndsWithOneReviveThenTheResult) {
    const JourneyRun run = play("endless_revive", "tests/journeys/settings/nearly_full");
    ASSERT_TRUE(run.passed()) << run.report();
    EXPECT_EQ(run.loggedCount("Java showRewardAd"), 1) << "one revive offered and watched";
    EXPECT_TRUE(run.logged("Java trackEvent levelInfo score,")) << run.report();
    EXPECT_TRUE(run.logged(",revive,1,")) << "the finished game counts its revive";
    EXPECT_EQ(run.screen(), "scene orvel::GameScene; display: battle; popups: lose");
    // The finished game is counted and cleared from storage; its score is the new best.
    engine::UserDefault& s = stored();
    EXPECT_EQ(s.getStringForKey("GridData", "?"), "");
    EXPECT_EQ(s.getStringForKey("ModeData", "?"), "");
    EXPECT_EQ(s.getIntegerForKey("GameScore", -1), 0);
    EXPECT_FALSE(s.getBoolForKey("IsContinueUsed", true));
    EXPECT_EQ(s.getIntegerForKey("EnterGameBattleCount"), 1);
    EXPECT_EQ(s.getIntegerForKey("GameCounterOneDay"), 1);
    const std::string best = s.getStringForKey("HistoryScore");
    EXPECT_GT(std::stoi(best), 300) << best;
}

TEST_F(JourneyFixture, ARestartResumesTheStoredGameExactly) {
    const JourneyRun first = play("resume_play", "tests/runner/settings/tutorial_done");
    ASSERT_TRUE(first.passed()) << first.report();
    const std::string grid = stored().getStringForKey("GridData");
    const std::string tray = stored().getStringForKey("ModeData");
    const int score = stored().getIntegerForKey("GameScore");
    ASSERT_NE(grid.find_first_not_of("0,"), std::string::npos) << "a piece on the board: " << grid;
    ASSERT_EQ(tray.rfind("-1,", 0), 0u) << "the first slot used: " << tray;
    EXPECT_GT(score, 0);

    // Another seed for the second start: what comes back is the stored game, not a deal.
    const JourneyRun again = play("resume_again", "", [](desktop::RunnerOptions& o) { o.seed = 1234; });
    ASSERT_TRUE(again.passed()) << again.report();
    EXPECT_EQ(stored().getStringForKey("GridData"), grid);
    EXPECT_EQ(stored().getStringForKey("ModeData"), tray);
    EXPECT_EQ(stored().getIntegerForKey("GameScore"), score);
    // The board and the tray look the same as when the app ended.
    EXPECT_EQ(differingPixels(first.picture("before-quit.png"), again.picture("resumed.png"), {0, 270, 720, 830}), 0);
}

}  // namespace
}  // namespace journeys
