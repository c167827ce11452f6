/*
 * Launches the application delegate on a harness-driven director with assets in memory, then
 * checks what the launch left in the view, the shared configuration and the running scene. Where a
 * test needs a director, the harness is built before the delegate, and a frame is stepped before
 * the running scene is examined. The startup configuration, the global sizes and the context
 * attributes are shared between tests. Tests therefore set a known value before acting, or put a
 * default back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "foundation/AppDelegate.h"
#include "foundation/StartupConfig.h"
#include "orvelCore/core/FileEncryptManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "screens/PreloadScene.h"
#include "support/LogCapture.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"

namespace {

// The shared object in which launch publishes the design size and its centre.
kx::GlobleConfig* globals() { return kx::SingletonT<kx::GlobleConfig>::getInstance(); }

}  // namespace

TEST(AppDelegate, LaunchSetsTheDesignResolutionByScreenRatio) {
    struct Case {
        float w, h;
        StartupConfig::ResolutonType type;
        engine::ResolutionPolicy policy;
    };
    // The type follows height / width: 2160 / 1080 = 2.0 is already Ratio20Up, 1920 / 1080 is
    // 1.78, 2560 / 1600 is 1.6 and 2048 / 1536 is 1.33. The last row, 1.2, is below all of these
    // ranges and expects the type the loop sets before launch. Ratios from 1.7 up fix the width,
    // the two ranges below fix the height.
    const Case cases[] = {
        {1080, 2160, StartupConfig::Ratio20Up, engine::ResolutionPolicy::FIXED_WIDTH},
        {1080, 1920, StartupConfig::Ratio17To20, engine::ResolutionPolicy::FIXED_WIDTH},
        {1600, 2560, StartupConfig::Ratio16To17, engine::ResolutionPolicy::FIXED_HEIGHT},
        {1536, 2048, StartupConfig::Ratio13To16, engine::ResolutionPolicy::FIXED_HEIGHT},
        {1200, 1440, StartupConfig::Ratio17To20, engine::ResolutionPolicy::FIXED_WIDTH},
    };
    for (const auto& c : cases) {
        testsupport::DirectorHarness harness(c.w, c.h);
        testsupport::MemoryAssets assets;
        // The singleton still holds the previous row's type, so each row starts from the same one.
        kx::SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Ratio17To20);
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(kx::SingletonT<StartupConfig>::getInstance()->getResolutionType(), c.type) << c.w << "x" << c.h;
        engine::GLView* view = harness.director()->getOpenGLView();
        EXPECT_EQ(view->getResolutionPolicy(), c.policy) << c.w << "x" << c.h;
        // The design size is the same for every screen shape; only the policy differs. The centre
        // is half of it.
        EXPECT_FLOAT_EQ(globals()->designSize.width, 720.f);
        EXPECT_FLOAT_EQ(globals()->designSize.height, 1280.f);
        EXPECT_FLOAT_EQ(globals()->designCenter.x, 360.f);
        EXPECT_FLOAT_EQ(globals()->designCenter.y, 640.f);
        EXPECT_TRUE(globals()->packedImages);
        EXPECT_TRUE(kx::SingletonT<kx::FileEncryptManager>::getInstance()->isActive());
        harness.step();
        EXPECT_NE(dynamic_cast<orvel::PreloadScene*>(harness.director()->getRunningScene()), nullptr);
    }
}

TEST(AppDelegate, DesignSizeFromTheStartupFile) {
    testsupport::DirectorHarness harness(1080, 1920);
    testsupport::MemoryAssets assets;
    // Only the height is given, so the width must keep its default of 720. The value stays in the
    // StartupConfig singleton, which is why the test ends by assigning a fresh one.
    assets.add("startupConfig.json", "{\"designResolutionSize_h\": 1400}");
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FLOAT_EQ(globals()->designSize.width, 720.f);
    EXPECT_FLOAT_EQ(globals()->designSize.height, 1400.f);
    EXPECT_FLOAT_EQ(harness.director()->getOpenGLView()->getDesignResolutionSize().width, 720.f);
    EXPECT_FLOAT_EQ(harness.director()->getAnimationInterval(), 1.0f / 60.0f);
    *kx::SingletonT<StartupConfig>::getInstance() = StartupConfig();
}

// The loading scene's step counter grows by one per update, which makes it a probe for whether
// frames reach the scene.
TEST(AppDelegate, BackgroundStopsAndForegroundRestartsTheFrameLoop) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    harness.step();
    auto* scene = dynamic_cast<orvel::PreloadScene*>(harness.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    // Compared relative to this value, so the test does not depend on how many updates the launch
    // itself took.
    int step = scene->getLoadStep();
    app.applicationDidEnterBackground();
    harness.step(3);
    EXPECT_EQ(scene->getLoadStep(), step);
    app.applicationWillEnterForeground();
    harness.step(2);
    EXPECT_EQ(scene->getLoadStep(), step + 2);
}

TEST(AppDelegate, NativeStartEntryMakesTheApplicationAndReplacesAnEarlierOne) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    for (int call = 1; call <= 2; ++call) {
        // A new capture per call, so the count below covers this call's output alone.
        testsupport::LogCapture log;
        engine_android_app_init();
        auto* app = dynamic_cast<AppDelegate*>(engine::Application::getInstance());
        ASSERT_NE(app, nullptr) << "call " << call;
        // The first object was launched below; the second call holds a new one.
        EXPECT_FALSE(app->hasLaunched()) << "call " << call;
        ASSERT_EQ(log.lines().size(), 1u) << "call " << call;
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_EQ(log.lines()[0].rfind("D/", 0), 0u) << log.lines()[0];
        // Running launches the object. In the second turn hasLaunched() being false therefore
        // proves that the entry made a new one.
        EXPECT_EQ(app->run(), 0) << "call " << call;
    }
}

TEST(AppDelegate, AsksForItsContextAttributes) {
    engine::GLContextAttrs other;
    // Every field starts with a value other than the one expected, so the checks cannot pass on
    // attributes that were left as they were.
    other.redBits = other.greenBits = other.blueBits = 5;
    other.alphaBits = 0;
    other.depthBits = 16;
    other.stencilBits = 0;
    other.multisamplingCount = 4;
    engine::GLView::setGLContextAttrs(other);
    AppDelegate app;
    app.initGLContextAttrs();
    const engine::GLContextAttrs a = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST(AppDelegate, LaunchWithoutAViewCreatesOne) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    // Takes away the view that the harness supplied, so launch has to make one and put the design
    // resolution on it.
    harness.director()->setOpenGLView(nullptr);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::GLView* view = harness.director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 720.f);
    harness.step();
    EXPECT_NE(dynamic_cast<orvel::PreloadScene*>(harness.director()->getRunningScene()), nullptr);
}
