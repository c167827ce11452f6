/*
 * Checks how the start-up configuration sorts screens by shape, reads its JSON settings and maps
 * design coordinates onto the real frame. The shape decides whether height or width is the fixed
 * side, and that side sets the scale the adaptive helpers use. Reading tests go once through text
 * passed in directly and once through an in-memory asset store. The adaptive test also depends on
 * the shared design size in the global configuration, so it changes that value and puts it back.
 */
#include <gtest/gtest.h>

#include "foundation/StartupConfig.h"
#include "support/MemoryAssets.h"

TEST(StartupConfig, ClassifiesFramesByRatio) {
    struct Case {
        float w, h;
        StartupConfig::ResolutonType type;
        bool fixedHeight;
    };
    const Case cases[] = {
        {1080, 2160, StartupConfig::Ratio20Up, false},    // exactly 2.0
        {1080, 1920, StartupConfig::Ratio17To20, false},  // 1.777
        {1600, 2560, StartupConfig::Ratio16To17, true},   // exactly 1.6
        {1536, 2048, StartupConfig::Ratio13To16, true},   // 1.333
        {1200, 1440, StartupConfig::Ratio17To20, false},  // 1.2 keeps the start value
    };
    for (const auto& c : cases) {
        // The third argument is the type to fall back on. For 1200 x 1440 the ratio 1.2 matches no
        // band, so Ratio17To20 comes back, and with it the fixed-width answer.
        auto t = StartupConfig::classify(c.w, c.h, StartupConfig::Ratio17To20);
        EXPECT_EQ(t, c.type) << c.w << "x" << c.h;
        EXPECT_EQ(StartupConfig::usesFixedHeight(t), c.fixedHeight) << c.w << "x" << c.h;
    }
    // Below 1.3 the stored type stays whatever it was.
    EXPECT_EQ(StartupConfig::classify(1200, 1440, StartupConfig::RatioOther), StartupConfig::RatioOther);
    // A width of zero gives no ratio, so the type passed in is returned.
    EXPECT_EQ(StartupConfig::classify(0, 1440, StartupConfig::Ratio13To16), StartupConfig::Ratio13To16);
}

TEST(StartupConfig, ReadsTheFileAndKeepsDefaultsOtherwise) {
    struct Case {
        const char* text;
        float designW, designH, frameW, frameH;
    };
    // A key that is absent leaves its own default alone: height 1400 by itself keeps width 720.
    // Text that is empty, cut off or not an object changes nothing, and neither does a number
    // written as a string.
    const Case cases[] = {
        {"", 720, 1280, 720, 1280},
        {"{\"designResolutionSize_h\": 1400}", 720, 1400, 720, 1280},
        {"[1, 2]", 720, 1280, 720, 1280},
        {"{\"designResolutionSize_w\": 640.5, \"designResolutionSize_h\": 1136,"
         " \"frameSize_w\": 1080, \"frameSize_h\": 1920, \"other\": 3}",
         640.5f, 1136, 1080, 1920},
        {"{\"designResolutionSize_w\": 800", 720, 1280, 720, 1280},
        {"{\"designResolutionSize_w\": \"800\"}", 720, 1280, 720, 1280},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, since values read from one text would otherwise stay and
        // hide a missing default.
        StartupConfig config;
        config.initStartupConfigFromText(c.text);
        EXPECT_FLOAT_EQ(config.getDesignSize().width, c.designW) << c.text;
        EXPECT_FLOAT_EQ(config.getDesignSize().height, c.designH) << c.text;
        EXPECT_FLOAT_EQ(config.getFrameSize().width, c.frameW) << c.text;
        EXPECT_FLOAT_EQ(config.getFrameSize().height, c.frameH) << c.text;
    }
}

TEST(StartupConfig, MissingFileKeepsDefaults) {
    testsupport::MemoryAssets assets;
    StartupConfig config;
    config.initStartupConfig();
    EXPECT_FLOAT_EQ(config.getDesignSize().width, 720.f);
    EXPECT_FLOAT_EQ(config.getDesignSize().height, 1280.f);
    // The same object is read again once the file exists, so the earlier failed read must not
    // block a later one.
    assets.add("startupConfig.json", "{\"designResolutionSize_w\": 750}");
    config.initStartupConfig();
    EXPECT_FLOAT_EQ(config.getDesignSize().width, 750.f);
}

#include "engine/scene/Director.h"
#include "orvelCore/core/GlobleConfig.h"
#include "support/DirectorHarness.h"

TEST(StartupConfig, AdaptiveHelpersFitTheDesignIntoTheFrame) {
    // 1536 x 2048 is a fixed-height screen; 1080 x 2160 a fixed-width one.
    auto* globals = kx::SingletonT<kx::GlobleConfig>::getInstance();
    // The singleton outlives this test, so the old size is kept for restoring at the end. The
    // checks in between are non-fatal, which means the restoring line is reached even when one
    // fails.
    const engine::Size savedDesign = globals->designSize;
    globals->designSize = engine::Size(720, 1280);
    {
        // The braces end this harness before the next one is made with another frame size.
        testsupport::DirectorHarness harness(1536, 2048);
        StartupConfig config;
        config.setResolutionType(StartupConfig::Ratio13To16);
        // s = 2048 / 1280 = 1.6; the design is 1152 px wide, centred in 1536.
        engine::Rect r = config.convertToAdaptiveRect(engine::Rect(10, 20, 100, 50));
        EXPECT_FLOAT_EQ(r.origin.x, 192.f + 16.f);
        EXPECT_FLOAT_EQ(r.origin.y, 32.f);
        EXPECT_FLOAT_EQ(r.size.width, 160.f);
        EXPECT_FLOAT_EQ(r.size.height, 80.f);
        // Visible width 1536 / 1.6 = 960 design units.
        engine::Vec2 p = config.convertToAdaptivePos(engine::Size(1000, 1300));
        // Half of what exceeds the visible area is returned: (1000 - 960) / 2 = 20 across and
        // (1300 - 1280) / 2 = 10 up.
        EXPECT_FLOAT_EQ(p.x, 20.f);
        EXPECT_FLOAT_EQ(p.y, 10.f);
    }
    {
        testsupport::DirectorHarness harness(1080, 2160);
        StartupConfig config;
        config.setResolutionType(StartupConfig::Ratio20Up);
        // s = 1080 / 720 = 1.5; the design is 1920 px high, centred in 2160.
        engine::Rect r = config.convertToAdaptiveRect(engine::Rect(10, 20, 100, 50));
        EXPECT_FLOAT_EQ(r.origin.x, 15.f);
        EXPECT_FLOAT_EQ(r.origin.y, 120.f + 30.f);
        // Visible height 2160 / 1.5 = 1440 design units.
        engine::Vec2 p = config.convertToAdaptivePos(engine::Size(800, 1500));
        // Now the width is the fixed side: (800 - 720) / 2 = 40 and (1500 - 1440) / 2 = 30.
        EXPECT_FLOAT_EQ(p.x, 40.f);
        EXPECT_FLOAT_EQ(p.y, 30.f);
    }
    globals->designSize = savedDesign;
}
