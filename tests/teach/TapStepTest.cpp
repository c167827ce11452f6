/*
 * Checks where a tap step places its marks, which taps complete it, how the marks close and how
 * the step completes by itself. Each test adjusts a TapStep, loads it, mostly with long waits
 * behind it, and advances the harness by frames. probeTouches counts the touches that reach the
 * screen under the teaching layer. Moving on is queued and so is read a frame after the tap, while
 * the marks lose their tags at once.
 */
#include <gtest/gtest.h>

#include "engine/render/ClippingNode.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "support/InputInjector.h"
#include "teach/TeachFixture.h"

using namespace teach_test;
using engine::Vec2;
using testsupport::InputInjector;

namespace {

const Vec2 kInside(150, 250);     // in (100, 200, 200, 100)
// The rectangle spans x 100 to 300 and y 200 to 300, so this point lies on both far edges and
// tests that they are included.
const Vec2 kCorner(300, 300);     // its lower-right edge
const Vec2 kOutside(500, 600);

}  // namespace

TEST_F(TeachTest, TapMarksStandOverTheirRectangles) {
    TapStep s;
    s.tipBackground = kSpot;
    const int t = load({{s.build()}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isTouchCallBackLocked());

    auto* dim = dynamic_cast<engine::LayerColor*>(l->getClippingNode()->getChildByTag(kx::UITeachLayerBase::kDimLayerTag));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 160);
    EXPECT_EQ(dim->getColor(), engine::Color3B(0, 0, 0));

    engine::Node* spot = l->getStencilNode()->getChildByTag(kx::UITeachLayerBase::kFirstSpotTag);
    ASSERT_NE(spot, nullptr);
    // The rectangle (100, 200, 200, 100) has its centre at x 100 + 100 = 200 and y 200 + 50 = 250,
    // which is 1030 counted upwards.
    EXPECT_EQ(spot->getPosition(), Vec2(200, 1280 - 250)) << "the rectangle's centre in engine coordinates";
    ASSERT_EQ(spot->getChildren().size(), 1u);
    // The spotlight picture counts as 64 x 64, so covering 200 x 100 takes scales of 3.125 and
    // 1.5625.
    EXPECT_FLOAT_EQ(spot->getChildren()[0]->getScaleX(), 200 / 64.f);
    EXPECT_FLOAT_EQ(spot->getChildren()[0]->getScaleY(), 100 / 64.f);

    engine::Node* tip = l->getChildByTag(kx::UITeachLayerBase::kTipTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getPosition(), Vec2(360, 1280 - 820));
    ASSERT_EQ(tip->getChildren().size(), 2u);
    engine::Scale9Sprite* back = nullptr;
    kx::UIRichTextSimple* text = nullptr;
    // The two children are told apart by type, so the test does not depend on their order.
    for (engine::Node* c : tip->getChildren()) {
        if (auto* b = dynamic_cast<engine::Scale9Sprite*>(c)) back = b;
        if (auto* r = dynamic_cast<kx::UIRichTextSimple*>(c)) text = r;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(text, nullptr);
    // A negative order draws the background beneath the text.
    EXPECT_EQ(back->getLocalZOrder(), -1);
    EXPECT_EQ(text->getPosition(), Vec2::ZERO);
    EXPECT_EQ(text->getString(), "Tap here");
    EXPECT_FALSE(text->isHorizontal());
    const engine::Size real = text->getRealSize();
    // Without this check the size comparisons below would also pass for an unmeasured text, on the
    // padding alone.
    EXPECT_GT(real.width, 0.f);
    // The background follows the measured text, with 40 added to the width and 20 to the height: a
    // text of 100 x 30 gets 140 x 50.
    EXPECT_FLOAT_EQ(back->getContentSize().width, real.width + 40);
    EXPECT_FLOAT_EQ(back->getContentSize().height, real.height + 20);
    EXPECT_EQ(back->getCapInsets(), engine::Rect(4, 4, 8, 8));
    EXPECT_EQ(l->getChildByTag(kx::UITeachLayerBase::kHandTag), nullptr) << "no animation pair";
}

// A tap after `framesBefore` frames of the step, at `at`.
struct TapCase {
    const char* name;
    int framesBefore;
    Vec2 at;
    int passThrough;
    // A step's own frame count, on top of the general wait of 60 frames; 0 leaves only the general
    // one.
    int acceptAfter;
    bool screenGetsIt;
    bool completes;
};

TEST_F(TeachTest, TapTakesOnlyATapOnItsRectangleAfterSixtyFrames) {
    // The general wait refuses a tap at frame 60 and accepts it at 61. The step's own count is
    // inclusive: with acceptAfter 100, a tap at 61 is too early and one at 100 completes.
    // passThrough opens the rectangle only, so the outside tap is swallowed even with it set.
    const TapCase cases[] = {
        {"frame 60 refused and stopped", 60, kInside, 0, 0, false, false},
        {"frame 61 inside", 61, kInside, 0, 0, false, true},
        {"the edge counts", 61, kCorner, 0, 0, false, true},
        {"outside swallowed", 61, kOutside, 1, 0, false, false},
        {"inside passes through", 61, kInside, 1, 0, true, true},
        {"before its own frame count", 61, kInside, 0, 100, false, false},
        {"at its own frame count", 100, kInside, 0, 100, false, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TapStep s;
        s.passThrough = c.passThrough;
        s.acceptAfter = c.acceptAfter;
        const int t = load({{s.build(), waitStep(1000)}});
        teach->runTeachByIndex(t);
        harness.step(c.framesBefore);
        // The cases share one fixture, so touches counted earlier are dropped before the tap.
        probeTouches = 0;
        tap(c.at);
        harness.step();
        EXPECT_EQ(probeTouches > 0, c.screenGetsIt);
        EXPECT_EQ(teach->getCurrentStep(), c.completes ? 1 : 0);
        teach->setTeachEnd();
        harness.step();
    }
}

TEST_F(TeachTest, ACompletedTapClosesItsMarks) {
    // The three values stand for no exit action, one that runs and one that cannot be made; the
    // last must close the marks just as if there were none.
    for (const int exitAction : {-1, kDelayAction, kMissingAction}) {
        SCOPED_TRACE(exitAction);
        TapStep s;
        s.spotExit = exitAction;
        s.tipExit = exitAction;
        const int t = load({{s.build(), waitStep(1000)}});
        teach->runTeachByIndex(t);
        kx::UITeachLayerBase* l = layer();
        harness.step(61);
        // Both marks are fetched before the tap, because a lookup by tag no longer finds them once
        // they are closing.
        engine::Node* spot = l->getStencilNode()->getChildByTag(kx::UITeachLayerBase::kFirstSpotTag);
        engine::Node* tip = l->getChildByTag(kx::UITeachLayerBase::kTipTag);
        ASSERT_NE(spot, nullptr);
        ASSERT_NE(tip, nullptr);
        tap(kInside);
        // The tag is cleared at once, even while the mark still plays its exit action.
        EXPECT_EQ(spot->getTag(), -1);
        EXPECT_EQ(tip->getTag(), -1);
        harness.step();
        const bool animated = exitAction == kDelayAction;
        // After one frame only the mark with a running action is left; the others are already
        // removed.
        EXPECT_EQ(l->getStencilNode()->getChildren().size(), animated ? 1u : 0u);
        // Long enough for the delay action to end, after which the animated mark must be gone as
        // well.
        harness.stepSeconds(0.15f);
        EXPECT_TRUE(l->getStencilNode()->getChildren().empty());
        EXPECT_EQ(l->getChildByTag(kx::UITeachLayerBase::kTipTag), nullptr);
        EXPECT_NE(l->getClippingNode()->getChildByTag(kx::UITeachLayerBase::kDimLayerTag), nullptr)
            << "the dimming layer stays across steps";
        teach->setTeachEnd();
        harness.step();
    }
}

TEST_F(TeachTest, TapCompletesByItselfAtItsFrame) {
    TapStep s;
    s.completeAt = 120;
    const int t = load({{s.build(), waitStep(1000)}});
    teach->runTeachByIndex(t);
    harness.step(120);
    EXPECT_EQ(teach->getCurrentStep(), 0);
    // One frame queues the completion and the next carries it out, so step 1 is reached on frame
    // 122.
    harness.step(2);
    EXPECT_EQ(teach->getCurrentStep(), 1);
    // passThrough is not set here, so completing by itself sends no touch to the screen; the
    // scaled test below sets it and expects one.
    EXPECT_EQ(probeTouches, 0);
}

TEST_F(TeachTest, ATapAndTheAutoCompletionInOneFrameMoveOnOnce) {
    TapStep s;
    s.completeAt = 100;
    // Two waits follow the tap, so moving on twice would show as step 2.
    const int t = load({{s.build(), waitStep(1000), waitStep(1000)}});
    teach->runTeachByIndex(t);
    harness.step(101);  // the completion is queued
    EXPECT_EQ(teach->getCurrentStep(), 0);
    tap(kInside);  // and so is the tap's
    harness.step();
    EXPECT_EQ(teach->getCurrentStep(), 1);
}

// Uses a frame of 360 x 640, half the 720 x 1280 design each way, so that frame pixels and design
// units differ.
class TeachScaledTest : public TeachTest {
protected:
    TeachScaledTest() : TeachTest(360.f, 640.f) {}
};

TEST_F(TeachScaledTest, ThePassThroughTapIsSimulatedOnTheRectangleInFramePixels) {
    TapStep s;
    s.completeAt = 120;
    s.passThrough = 1;
    const int t = load({{s.build(), waitStep(1000)}});
    teach->runTeachByIndex(t);
    // Frame 121 is the first one past completeAt, and the simulated press already arrives in it,
    // before the step changes.
    harness.step(121);
    EXPECT_EQ(probeTouches, 1) << "the touch passes through to the screen";
    EXPECT_NEAR(probeAt.x, 100, 1);
    EXPECT_NEAR(probeAt.y, 200, 1);
    harness.step(2);  // the queued release, then the queued next step
    EXPECT_EQ(teach->getCurrentStep(), 1);
}
