/*
 * Checks a helper node that fills a progress bar over a number of frames and then calls back.
 * start() shows the starting value at once, each frame adds a step, and the callback comes from a
 * frame, not from start() itself. The table covers the duration rule and inputs with nothing to
 * fill; the later tests cover a bar that goes away and a callback that starts another fill.
 */
#include <gtest/gtest.h>

#include <limits>

#include "orvelCore/ui/LoadingBarExtend.h"
#include "orvelCore/ui/ProgressUpdateHelper.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "uihelpers/HelpersFixture.h"

using helpers_test::HelpersTest;

TEST_F(HelpersTest, TheFillTakesSixtyNinetyOrOneHundredTwentyFramesOverTheSpeed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start, target, maximum, speed;
        // The divisor depends on maximum / (target - start), and the fill takes divisor / speed
        // frames. For 10 to 40 of 300 the ratio is 300 / 30 = 10, which gives 120, and at speed 3
        // that is 40 frames. A fill that cannot advance ends on the first frame.
        float divisor;
        int frames;
    } cases[] = {
        {0, 50, 100, 1, 120, 120},   // ratio 2
        {0, 100, 100, 2, 120, 60},   // ratio 1, twice as fast: float sums still end on frame 60
        {0, 100, 50, 1, 90, 90},     // ratio 0.5
        {0, 100, 20, 1, 60, 60},     // ratio 0.2
        {10, 40, 300, 3, 120, 40},   // ratio 10
        {25, 25, 100, 1, 120, 1},    // nothing to fill
        {60, 10, 100, 1, 60, 1},     // a target below the start
        {0, 50, 100, 0, 120, 1},     // no speed
        {0, 50, 100, -2, 120, 1},    // a backward speed
        {0, 50, 100, nan, 120, 1},   // no number
    };
    for (const Case& c : cases) {
        kx::UIProgressBar* bar = kx::UIProgressBar::create();
        ASSERT_NE(bar, nullptr);
        bar->initWith("", 0.f, engine::Color3B::WHITE, 0);
        scene->addChild(bar);
        ProgressUpdateHelper* helper = ProgressUpdateHelper::Create(scene, bar);
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->getParent(), scene);
        EXPECT_FLOAT_EQ(ProgressUpdateHelper::divisorFor(c.start, c.target, c.maximum), c.divisor);
        // The frame (counted from 1) on which the helper finished, and how
        // often it called back.
        struct {
            int finishFrame = 0;
            int calls = 0;
        } run;
        // The callback reads this by reference. It is still 0 during start(), so a finish on frame
        // 1 shows that the call came from a step.
        int frame = 0;
        helper->setOnFinishCallback([&] {
            ++run.calls;
            run.finishFrame = frame;
        });
        helper->start(c.start, c.target, c.maximum, c.speed);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.start * 100 / c.maximum) << c.start << " to " << c.target;
        // 200 frames exceed the longest fill of 120, so a repeated callback would show up in the
        // count.
        for (frame = 1; frame <= 200; ++frame) harness.step();
        EXPECT_EQ(run.finishFrame, c.frames) << c.start << " to " << c.target << " at " << c.speed;
        EXPECT_EQ(run.calls, 1);
        EXPECT_FALSE(helper->isFilling());
        EXPECT_EQ(helper->getParent(), scene);
        EXPECT_FLOAT_EQ(helper->getCurrent(), c.target);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.target * 100 / c.maximum);
        // A finished helper stays attached, so each case removes its own nodes.
        helper->removeFromParent();
        bar->removeFromParent();
    }
}

TEST_F(HelpersTest, TheBarShowsEachStepOfTheFill) {
    kx::UIProgressBar* bar = kx::UIProgressBar::create();
    ASSERT_NE(bar, nullptr);
    bar->initWith("", 0.f, engine::Color3B::WHITE, 0);
    scene->addChild(bar);
    ProgressUpdateHelper* helper = ProgressUpdateHelper::Create(scene, bar);
    ASSERT_NE(helper, nullptr);
    helper->start(0, 50, 200, 1);
    // The ratio 200 / 50 = 4 gives 120 frames, so after 60 the value is 25, and 25 of 200 is 12.5
    // percent.
    harness.step(60);
    EXPECT_NEAR(helper->getCurrent(), 25.f, 1e-3f);
    EXPECT_NEAR(bar->getPercent(), 12.5f, 1e-3f);
    EXPECT_NEAR(bar->getBaseLoadingBar()->getPercent(), 12.5f, 1e-3f);

    // The bar may go first; the helper still finishes and calls back.
    int calls = 0;
    helper->setOnFinishCallback([&] { ++calls; });
    bar->removeFromParent();
    // 60 + 80 = 140 frames in all, past the end at 120.
    harness.step(80);
    EXPECT_EQ(calls, 1);

    // Without a parent or a bar the helper is simply not shown anywhere.
    ProgressUpdateHelper* alone = ProgressUpdateHelper::Create(nullptr, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getParent(), nullptr);
}

TEST_F(HelpersTest, AFinishCallbackMayStartTheNextFill) {
    ProgressUpdateHelper* helper = ProgressUpdateHelper::Create(scene, nullptr);
    ASSERT_NE(helper, nullptr);
    int fills = 0;
    helper->setOnFinishCallback([&] {
        // The count keeps the second finish from starting a third fill. The fills take 120 / 120 =
        // 1 and 120 / 60 = 2 frames, so five are enough.
        if (++fills == 1) helper->start(0, 100, 100, 60);
    });
    helper->start(0, 100, 100, 120);
    harness.step(5);
    EXPECT_EQ(fills, 2);
    EXPECT_FALSE(helper->isFilling());
}
