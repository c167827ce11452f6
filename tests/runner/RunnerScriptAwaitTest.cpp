// The runner's script waits for the game itself: it plays from the loading scene to the endless
// game by awaiting the title's form instead of counting its frames, and a state that does not
// come, or an expect that does not hold, ends the run with status 1 and the script's line.
#include <gtest/gtest.h>

#include <string>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/TempDir.h"

namespace {

struct RunnerScriptAwait : ::testing::Test {
    testsupport::TempDir dir;

    // Runs `script` from the stored settings of a player who finished the tutorial; the exit
    // status, with what the runner printed on stderr in `errors`.
    int run(const std::string& script, std::string& errors) {
        EXPECT_TRUE(dir.write("data/UserDefault.json", R"({"GuideCompleted":true})"));
        EXPECT_TRUE(dir.write("script.txt", script));
        engine::Director::getInstance()->reset();
        desktop::RunnerOptions o;
        o.assetsDir = TEST_BINARY_DIR "/assets";
        o.dataDir = dir.file("data");
        o.frameClock = true;
        o.frames = 2000;
        o.scriptFile = dir.file("script.txt");
        ::testing::internal::CaptureStderr();
        const int status = desktop::runGame(o);
        errors = ::testing::internal::GetCapturedStderr();
        engine::FileUtils::destroyInstance();
        engine::Director::getInstance()->reset();
        return status;
    }
};

TEST_F(RunnerScriptAwait, PlaysFromTheTitleToTheEndlessGameByWaitingForThem) {
    std::string errors;
    const int status = run(
        "0 await-form 600 cover\n"
        "# the title's loading bar has ended when it looks for an update; the play button takes a tap\n"
        "0 await-log 600 puzzle update cur version\n"
        "0 expect-form cover\n"
        "1 tap 360 675\n"
        "2 await-form 300 battle\n"
        "1 quit\n",
        errors);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
}

TEST_F(RunnerScriptAwait, AStateThatDoesNotComeFailsTheRunWithItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"0 await-form 600 cover\n# no such form\n0 await-form 30 daily_win\n1 quit\n",
         "script.txt line 3: await-form daily_win: not on screen after 30 frames"},
        {"0 await-log 20 nothing prints this\n", "script.txt line 1: await-log nothing prints this: not logged after 20"},
        {"0 await-form 600 cover\n5 expect-form battle\n6 quit\n", "script.txt line 2: expect-form battle: not on screen"},
        {"0 await-form 600 cover\n0 expect-log nothing prints this\n", "line 2: expect-log nothing prints this: not logged"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(run(c.script, errors), 1) << c.script;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.script << " -> " << errors;
    }
}

}  // namespace
