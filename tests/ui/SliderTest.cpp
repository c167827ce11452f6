/*
 * Checks how a slider turns a percent into a ball position and a cut of the progress picture, and
 * a touch back into a percent. The fixture serves the pictures from memory and lays the bar from x
 * = 100 to 300, so a touch at x stands for (x - 100) / 200 of the maximum. Events collect in the
 * fixture's list in the order they are sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace engine;
using engine::ui::Slider;
using testsupport::InputInjector;
using Ev = Slider::EventType;

namespace {

std::string png(int w, int h) {
    // One flat colour is enough, as the tests depend on a picture's size and not on what it shows.
    auto bytes = testsupport::encodePng(testsupport::solidPixels(w, h, {200, 200, 200, 255}), w, h);
    return std::string(bytes.begin(), bytes.end());
}

// A slider 200 x 20 with its left end at (100, 300).
struct SliderFixture : ::testing::Test {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    // Members are initialised in the order of their declaration, so the harness has to stay above
    // the scene it supplies.
    Scene* scene = harness.runScene();
    Slider* slider = nullptr;
    std::vector<Ev> events;

    void SetUp() override {
        // The pictures are registered before the slider is created, because the slider is given
        // them by name.
        assets.add("bar.png", png(200, 20)).add("progress.png", png(200, 20)).add("ball.png", png(20, 20));
        assets.add("ball_off.png", png(20, 20));
        slider = Slider::create("bar.png", "ball.png");
        slider->loadProgressBarTexture("progress.png");
        slider->loadSlidBallTextureDisabled("ball_off.png");
        slider->setAnchorPoint(Vec2(0, 0.5f));
        slider->setPosition(Vec2(100, 300));
        slider->setTouchEnabled(true);
        slider->addEventListener([this](Ref*, Ev e) { events.push_back(e); });
        scene->addChild(slider);
    }
    float ballX() const { return slider->getSlidBallRenderer()->getPositionX(); }
};

}  // namespace

TEST_F(SliderFixture, PercentPlacesTheBallAndCutsTheProgress) {
    EXPECT_EQ(slider->getContentSize(), Size(200, 20));
    // Ball and progress both go to percent / max of the 200 units, so 30 of 50 gives 120. Percents
    // are held between 0 and the maximum. A maximum of 0 is raised to 1, so percent 1 then fills
    // the bar.
    struct Case {
        int max, percent, shown;
        float ballX, progressWidth;
    } cases[] = {
        {100, 25, 25, 50, 50}, {100, 130, 100, 200, 200}, {100, -3, 0, 0, 0}, {50, 30, 30, 120, 120}, {0, 1, 1, 200, 200},
    };
    for (const auto& c : cases) {
        // The maximum goes first because the percent is limited by the one in force.
        slider->setMaxPercent(c.max);
        slider->setPercent(c.percent);
        EXPECT_EQ(slider->getPercent(), c.shown);
        EXPECT_FLOAT_EQ(ballX(), c.ballX);
        EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getTextureRect().size.width, c.progressWidth);
    }
    EXPECT_EQ(slider->getMaxPercent(), 1);
}

TEST_F(SliderFixture, TouchesMoveTheBallAndReportTheChanges) {
    InputInjector::touchDown(Vec2(150, 300));
    EXPECT_EQ(slider->getPercent(), 25);
    // A touch that began on the bar keeps its hold after leaving it, and its x is held to the
    // bar's end at 300.
    InputInjector::touchMove(Vec2(400, 305));  // past the right end
    EXPECT_EQ(slider->getPercent(), 100);
    InputInjector::touchUp(Vec2(400, 305));
    EXPECT_EQ(events, (std::vector<Ev>{Ev::ON_SLIDEBALL_DOWN, Ev::ON_PERCENTAGE_CHANGED, Ev::ON_PERCENTAGE_CHANGED,
                                       Ev::ON_SLIDEBALL_UP}));
    events.clear();
    InputInjector::tap(Vec2(150, 340));  // off the bar
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderFixture, ADisabledSliderShowsItsDisabledBallAndTakesNoTouch) {
    slider->setEnabled(false);
    EXPECT_TRUE(slider->getSlidBallDisabledRenderer()->isVisible());
    EXPECT_FALSE(slider->getSlidBallNormalRenderer()->isVisible());
    InputInjector::tap(Vec2(150, 300));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setEnabled(true);
    EXPECT_TRUE(slider->getSlidBallNormalRenderer()->isVisible());
}

TEST_F(SliderFixture, ACustomSizeStretchesBarAndBallTravel) {
    slider->ignoreContentAdaptWithSize(false);
    slider->setContentSize(Size(400, 40));
    slider->setPercent(50);
    EXPECT_FLOAT_EQ(ballX(), 200);
    EXPECT_FLOAT_EQ(slider->getVirtualRenderer()->getScaleX(), 2);
    // With this on, the progress is resized instead of cut: 25 percent of 400 is 100 wide, at the
    // full height of 40.
    slider->setScale9Enabled(true);
    slider->setPercent(25);
    EXPECT_EQ(slider->getProgressBarRenderer()->getPreferredSize(), Size(100, 40));
}

TEST_F(SliderFixture, PicturesLoadedAfterATintTakeTheTint) {
    slider->setColor(Color3B(0, 255, 0));
    slider->setOpacity(128);
    auto* bar = static_cast<Scale9Sprite*>(slider->getVirtualRenderer());
    const Color4B tinted = bar->getQuad().bl.colors;
    // If the tint had no effect, the comparisons below would pass by matching white with white.
    ASSERT_NE(tinted, Color4B::WHITE);
    slider->loadBarTexture("bar.png");
    slider->loadProgressBarTexture("progress.png");
    slider->loadSlidBallTextureNormal("ball.png");
    // `bar` was fetched before the reload, so loading has to refill the same sprite and not
    // replace it.
    EXPECT_EQ(bar->getQuad().bl.colors, tinted);
    EXPECT_EQ(slider->getProgressBarRenderer()->getQuad().bl.colors, tinted);
    EXPECT_EQ(slider->getSlidBallNormalRenderer()->getQuad().bl.colors, tinted);
}
