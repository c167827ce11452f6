// The back key, the pause menu and the quit confirmation, and a trip to the background in the
// middle of an endless game: every screen reached can be left again, and the game goes on.
#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "journeys/JourneyFixture.h"

namespace journeys {
namespace {

TEST_F(JourneyFixture, TheBackKeyThePauseMenuAndTheBackgroundMidGame) {
    const JourneyRun run = play("pause_back", "tests/runner/settings/tutorial_done");
    ASSERT_TRUE(run.passed()) << run.report();
    // The pause menu's restart and home buttons, each pressed once.
    EXPECT_EQ(run.loggedCount("UIFormOption::initButton bt4"), 1) << run.report();
    EXPECT_EQ(run.loggedCount("UIFormOption::initButton bt2"), 1) << run.report();
    EXPECT_TRUE(run.logged("to the background (script)"));
    EXPECT_TRUE(run.logged("back to the foreground (script)"));
    // The quit confirmation was closed by the back key, not by its quit button.
    EXPECT_EQ(run.loggedCount("UIFormGameExit::UIFormGameExit bt2"), 0);
    EXPECT_EQ(run.screen(), "scene orvel::CoverScene; forms: cover (layer 0)");
    // The restart counts a game begun.
    engine::UserDefault& s = stored();
    EXPECT_EQ(s.getIntegerForKey("EnterGameBattleCount"), 1);
    EXPECT_EQ(s.getIntegerForKey("GameCounterOneDay"), 1);
}

}  // namespace
}  // namespace journeys
