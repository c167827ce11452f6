/*
 * Checks UISlider, a control that holds an engine slider as its child. Name, depth, position and
 * actions of the definition stay with the control, while images, percentage and maximum go to the
 * child returned by getSlider(). Only the touch test needs the running scene, since its taps have
 * to reach the slider there.
 */
#include <gtest/gtest.h>

#include "bars/BarsFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "orvelCore/ui/UISlider.h"
#include "support/InputInjector.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using kx::UISlider;
using bars_test::BarsTest;
using bars_test::Layout;
using bars_test::SliderParameters;

TEST_F(BarsTest, TheSliderTakesItsImagesPercentAndMaximum) {
    SliderParameters p;
    p.barColour = 0x80102030;
    p.percent = 30;
    p.maximum = 60;
    p.enterAction = 2;
    Layout layout;
    layout.z = 4;
    auto* element = build<UISlider>(p, layout);
    ASSERT_NE(element, nullptr);
    engine::ui::Slider* slider = element->getSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getParent(), element);
    EXPECT_EQ(element->getElementName(), "e");
    EXPECT_EQ(element->getLocalZOrder(), 4);
    EXPECT_EQ(element->getPosition(), Vec2(360, 148));
    EXPECT_EQ(element->getEnterActionId(), 2);
    EXPECT_EQ(slider->getMaxPercent(), 60);
    // The percentage counts in units of the maximum, so 30 is returned as given and not as 50.
    EXPECT_EQ(slider->getPercent(), 30);
    EXPECT_EQ(slider->getContentSize(), Size(200, 20));
    engine::Node* bar = slider->getVirtualRenderer();
    EXPECT_TRUE(bar->isVisible());
    // The colour reads alpha, red, green, blue: 0x80 goes to the opacity and 0x10, 0x20, 0x30 to
    // the colour.
    EXPECT_EQ(bar->getColor(), Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(bar->getOpacity(), 0x80);
    EXPECT_EQ(slider->getSlidBallNormalRenderer()->getContentSize(), Size(100, 80));
    // Half of the progress picture at 30 of 60.
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getTextureRect().size.width, 100);
    EXPECT_TRUE(slider->isCascadeOpacityEnabled());
}

TEST_F(BarsTest, ABarColourOfZeroHidesOnlyTheBarImage) {
    SliderParameters p;
    p.barColour = 0;
    p.percent = 100;
    auto* element = build<UISlider>(p);
    ASSERT_NE(element, nullptr);
    engine::ui::Slider* slider = element->getSlider();
    // Zero switches the bar image's visibility off, and this must not spread to the progress
    // picture or the ball, which are drawn separately.
    EXPECT_FALSE(slider->getVirtualRenderer()->isVisible());
    EXPECT_TRUE(slider->getProgressBarRenderer()->isVisible());
    EXPECT_EQ(slider->getProgressBarRenderer()->getTextureRect().size, Size(200, 20));
    EXPECT_TRUE(slider->getSlidBallRenderer()->isVisible());
    EXPECT_TRUE(slider->getSlidBallNormalRenderer()->isVisible());
    EXPECT_NE(slider->getSlidBallNormalRenderer()->getTexture(), nullptr);
}

TEST_F(BarsTest, TheSliderMovesUnderAFingerWhileUserTouchIsOn) {
    SliderParameters p;
    Layout layout;
    layout.hidden = 1;
    auto* element = build<UISlider>(p, layout);
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->isVisible());
    // The layout had hidden the control, so it is shown again before the taps are tried.
    element->setVisible(true);
    show(element);
    engine::ui::Slider* slider = element->getSlider();
    // The slider's 200 x 20 box is centred on the element at (360, 148).
    const Vec2 threeQuarters(260 + 150, 148);
    element->setEnableUserTouch(false);
    EXPECT_FALSE(element->getEnableUserTouch());
    // Switching user touch off disables the child slider, which then ignores the tap and stays at
    // 0.
    EXPECT_FALSE(slider->isEnabled());
    testsupport::InputInjector::tap(threeQuarters);
    EXPECT_EQ(slider->getPercent(), 0);

    element->setEnableUserTouch(true);
    EXPECT_TRUE(slider->isEnabled());
    // The same tap now counts: x = 410 lies 150 from the left edge at 360 - 100 = 260, and 150 /
    // 200 is 75 %.
    testsupport::InputInjector::tap(threeQuarters);
    EXPECT_EQ(slider->getPercent(), 75);
}

TEST_F(BarsTest, ASliderWithoutImagesIsEmptyButThere) {
    SliderParameters p;
    // The name "empty" stands for no image. The child slider is still created, so callers of
    // getSlider() get an object of zero size.
    p.bar = p.progress = p.ball = "empty";
    auto* element = build<UISlider>(p);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->getSlider(), nullptr);
    EXPECT_EQ(element->getSlider()->getContentSize(), Size::ZERO);
}
