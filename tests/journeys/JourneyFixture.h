#pragma once
// The harness of the journeys: the whole game played through the desktop runner in this process
// (desktop::runGame, as the phone would run it), from stored settings, by a script of
// tests/journeys/scripts/, against a rank server and a country lookup on 127.0.0.1.
//
//   TEST_F(JourneyFixture, FirstStart) {
//       const JourneyRun run = play("first_start");                     // fresh settings
//       // or play("endless_revive", "tests/journeys/settings/nearly_full")
//       ASSERT_TRUE(run.passed()) << run.report();
//       EXPECT_TRUE(run.logged("GuideGameMode::GuideForm::init"));
//       EXPECT_EQ(run.screen(), "scene orvel::GameScene; display: battle; popups: guidetips");
//       EXPECT_TRUE(stored().getBoolForKey("GuideCompleted"));
//   }
//
// The run uses the frame clock (game time moves 1/60 s per frame) from a fixed start and a fixed
// random seed, and ends with the script's `quit` (at most kMaxFrames frames). Its `shot` lines write their pictures, and the harness its
// log ("run.log") and the settings the run left ("UserDefault.json"), into the build tree under
// journeys/NAME/, for a person to look at.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/RunnerOptions.h"
#include "support/LoopbackRankServer.h"
#include "support/TempDir.h"

namespace engine {
class UserDefault;
}

namespace journeys {

// What one run of the runner left.
struct JourneyRun {
    int status = -1;        // the runner's exit status
    std::string log;        // what it printed on stdout: the engine log, then its summary
    std::string errors;     // what it printed on stderr (a failed script line, a picture not written)
    std::string outputDir;  // the folder of its pictures, its log and its settings

    bool passed() const { return status == 0; }
    // A log line holding `text` was printed.
    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    // How many log lines hold `text`.
    int loggedCount(const std::string& text) const;
    // The runner's last word on what is on screen ("scene orvel::GameScene; display: battle").
    std::string screen() const;
    // The status, the errors and the end of the log, for a failure message.
    std::string report() const;
    // The full path of a picture the script saved.
    std::string picture(const std::string& file) const { return outputDir + "/" + file; }
};

// A part of the screen, in pixels from the top left.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// How many pixels of `area` differ between two pictures; -1 when either cannot be read or the
// area is not inside both.
long differingPixels(const std::string& pictureA, const std::string& pictureB, const ScreenArea& area);

class JourneyFixture : public ::testing::Test {
public:
    static constexpr long kMaxFrames = 30000;
    // Every run starts on the same day and time (2026-12-15 12:00 UTC) with the same random
    // seed, so a script meets the same deals every time; a tweak may change them.
    static constexpr int64_t kStartTime = 1797336000;
    static constexpr unsigned kSeed = 55;

protected:
    JourneyFixture();
    ~JourneyFixture() override;

    // Plays tests/journeys/scripts/NAME.txt from a copy of the settings folder `settings` (a path
    // below the source tree, such as "tests/runner/settings/tutorial_done"; "" starts fresh). A
    // run of the same fixture again goes on from the settings the previous one left. `tweak`
    // changes the runner's options first (a --remote setting, a frame size).
    JourneyRun play(const std::string& name, const std::string& settings = "",
                    void (*tweak)(desktop::RunnerOptions&) = nullptr);

    // The settings the last run left (its "UserDefault.json"), read by the game's own store.
    engine::UserDefault& stored();

    testsupport::LoopbackRankServer rankServer;
    testsupport::TempDir dir;  // the runs' data folder is dir.file("data")
    // When set, runs in the native start entry once the application object exists, before the
    // launch: a journey schedules its own per-frame work here (a network in step with the
    // frames, a look at the screen each frame).
    std::function<void()> beforeLaunch;
};

}  // namespace journeys
