#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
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
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        events.push_back("foreground@" + frame());
        engine::Director::getInstance()->startAnimation();
    }
    static std::string frame() { return std::to_string(engine::Director::getInstance()->getTotalFrames()); }

    std::vector<std::string> events;
    bool hadViewWhenAsked = true;
    std::string readAsset;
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

}  // namespace
