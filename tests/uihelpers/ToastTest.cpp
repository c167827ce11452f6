/*
 * Checks a short-lived text box that is added to the running scene, stays opaque for the given
 * seconds, fades for half a second and then removes itself. Show() returns nothing to hold on to,
 * so the tests find the box among the scene's children by its z-order.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "orvelCore/ui/Toast.h"
#include "uihelpers/HelpersFixture.h"

using engine::Size;
using engine::Vec2;
using helpers_test::HelpersTest;

namespace {

// Stops at the first child with the toast's z-order; the result is null if there is none or if
// that child is not a colour layer.
engine::LayerColor* toastOn(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (child->getLocalZOrder() == Toast::kZOrder) return dynamic_cast<engine::LayerColor*>(child);
    return nullptr;
}

}  // namespace

TEST_F(HelpersTest, AToastIsAGreyBoxAroundWhiteTextAtTheCentre) {
    Toast::Show("Saved!", 1.f);
    engine::LayerColor* box = toastOn(scene);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getChildren().size(), 1u);
    auto* label = dynamic_cast<engine::Label*>(box->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Saved!");
    EXPECT_EQ(label->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30.f);
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(label->getPosition(), Vec2(10, 8));
    const Size text = label->getContentSize();
    EXPECT_GT(text.width, 0.f);
    // The label's offset (10, 8) is kept as a margin on both sides: 2 * 10 in width and 2 * 8 in
    // height.
    EXPECT_EQ(box->getContentSize(), Size(text.width + 20, text.height + 16));
    EXPECT_EQ(box->getColor(), engine::Color3B(130, 120, 120));
    EXPECT_EQ(box->getOpacity(), 255);
    // Cascading makes the label fade together with its box.
    EXPECT_TRUE(box->isCascadeOpacityEnabled());
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(box->getPosition(), Vec2(360, 640));
    // The colour layer places its lower-left corner at its position.
    EXPECT_EQ(box->convertToWorldSpace(Vec2::ZERO), Vec2(360, 640));
}

TEST_F(HelpersTest, AToastFadesAfterItsSecondsAndRemovesItself) {
    Toast::Show("Hello", 2.f);
    engine::LayerColor* box = toastOn(scene);
    ASSERT_NE(box, nullptr);
    // The box removes itself, so a reference is needed to look at it afterwards.
    box->retain();
    // With 2 s of display and 0.5 s of fade, the checks fall before 2.0, halfway at 2.25, and on
    // both sides of 2.5.
    stepUntil(1.95f);
    EXPECT_EQ(box->getOpacity(), 255);
    stepUntil(2.25f);
    EXPECT_LT(box->getOpacity(), 255);
    EXPECT_GT(box->getOpacity(), 0);
    stepUntil(2.45f);
    EXPECT_EQ(box->getParent(), scene);
    stepUntil(2.55f);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(toastOn(scene), nullptr);
    box->release();
}

TEST(ToastWithoutScene, ShowsNothing) {
    // Uses the bare harness, because the fixture would start a scene.
    testsupport::DirectorHarness harness;
    Toast::Show("Nobody sees this", 1.f);
    harness.step();
    EXPECT_EQ(harness.director()->getRunningScene(), nullptr);
}
