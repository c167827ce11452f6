#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/FrameClock.h"
#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "engine/base/Clock.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "support/TempDir.h"

namespace {

// Behaves like the game's app delegate: the frame loop stops in the
// background and starts again in the foreground.
class LifecycleApp : public engine::Application {
public:
    void initGLContextAttrs() override {
        hadViewWhenAsked = engine::Director::getInstance()->getOpenGLView() != nullptr;
        events.push_back("attrs");
    }
    bool applicationDidFinishLaunching() override {
        events.push_back("launch@" + frame());
        engine::UserDefault::getInstance()->setStringForKey("launched", "yes");
        readAsset = engine::FileUtils::getInstance()->getStringFromFile("startupConfig.json");
        return true;
    }
    void applicationDidEnterBackground() override {
        events.push_back("background@" + frame());
        backgroundMicros = engine::Clock::nowMicros();
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        events.push_back("foreground@" + frame());
        foregroundMicros = engine::Clock::nowMicros();
        engine::Director::getInstance()->startAnimation();
    }
    static std::string frame() { return std::to_string(engine::Director::getInstance()->getTotalFrames()); }

    std::vector<std::string> events;
    bool hadViewWhenAsked = true;
    std::string readAsset;
    int64_t backgroundMicros = 0;
    int64_t foregroundMicros = 0;
};

TEST(RunnerLifecycleTest, LaunchesAndSimulatesGoingToTheBackgroundAndBack) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("assets/startupConfig.json", "{\"designResolutionSize_w\":720}"));
    engine::Director::getInstance()->reset();
    LifecycleApp app;

    desktop::RunnerOptions o;
    o.assetsDir = dir.file("assets");
    o.dataDir = dir.file("data");
    o.frames = 10;
    o.backgroundAt = 3;
    o.foregroundAt = 6;
    // A start entry that keeps this test's application object.
    EXPECT_EQ(desktop::runGame(o, [] {}), 0);

    // Frames 3, 4 and 5 ran while the loop was stopped, so the director
    // counted only 7 of the 10.
    EXPECT_EQ(app.events, (std::vector<std::string>{"attrs", "launch@0", "background@3", "foreground@3"}));
    EXPECT_FALSE(app.hadViewWhenAsked);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 7u);
    EXPECT_EQ(app.readAsset, "{\"designResolutionSize_w\":720}");
    EXPECT_EQ(dir.read("data/UserDefault.json"), "{\"launched\":\"yes\"}");

    engine::UserDefault::setFilePath("");
    engine::FileUtils::destroyInstance();
    engine::Director::getInstance()->reset();
}

// --frame-clock: time moves one frame per turn of the loop, also while the
// frame loop is stopped, so 3700 turns in the background are 61.67 s.
TEST(RunnerLifecycleTest, TheFrameClockCountsEveryTurnOfTheLoop) {
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("assets/startupConfig.json", "{}"));
    engine::Director::getInstance()->reset();
    LifecycleApp app;

    desktop::RunnerOptions o;
    o.assetsDir = dir.file("assets");
    o.dataDir = dir.file("data");
    o.frames = 3900;
    o.backgroundAt = 100;
    o.foregroundAt = 3800;
    o.frameClock = true;
    const int64_t before = engine::Clock::nowMicros();
    EXPECT_EQ(desktop::runGame(o, [] {}), 0);
    EXPECT_EQ(app.foregroundMicros - app.backgroundMicros, 3800LL * 1000000 / 60 - 100LL * 1000000 / 60);
    EXPECT_GE(app.backgroundMicros, before + 100LL * 1000000 / 60);
    // The system clock is back (the frame clock would be 65 s on).
    EXPECT_LT(engine::Clock::nowMicros() - before, 60LL * 1000000);

    engine::UserDefault::setFilePath("");
    engine::FileUtils::destroyInstance();
    engine::Director::getInstance()->reset();
}

TEST(FrameClock, SixtyTurnsMakeExactlyOneSecond) {
    desktop::FrameClock clock(1000, 60);
    EXPECT_EQ(clock.nowMicroseconds(), 1000);
    for (int i = 0; i < 60; ++i) clock.advanceFrame();
    EXPECT_EQ(clock.nowMicroseconds(), 1001000);
    for (int i = 0; i < 3700 - 60; ++i) clock.advanceFrame();
    EXPECT_EQ(clock.nowMicroseconds(), 1000 + 3700LL * 1000000 / 60);
    EXPECT_EQ(clock.frames(), 3700);
}

}  // namespace
