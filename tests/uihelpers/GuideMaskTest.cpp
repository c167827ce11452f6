/*
 * Checks a full-screen guide overlay: a dimmed layer with one bright rectangle, a pointing finger
 * and a click callback. The tests create the layer, set its options, call start() and then advance
 * simulated frames, because the hole, the finger and the touch lock all change with time. An
 * injected tap is handled at once, while the click callback and the layer's removal wait for the
 * next frame. stepUntil() measures from the start of the test and does not count direct
 * harness.step() calls, so a layer started later is timed with harness.step(n).
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "support/InputInjector.h"
#include "uihelpers/HelpersFixture.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using helpers_test::HelpersTest;
using testsupport::InputInjector;

namespace {

// Half of the fixture's 720 x 1280 screen.
const Vec2 kCentre(360, 640);

// A spotlight on (0, 0, 100, 100) around the screen centre: taps count from
// (310, 590) to (410, 690).
GuideMaskLayer* spotlight(int* clicks, bool anywhere = false) {
    GuideMaskLayer* layer = GuideMaskLayer::Create();
    if (!layer) return nullptr;
    layer->setIsCanTouchAnyPostion(anywhere);
    // The callback keeps the bare pointer, so the caller's counter must live for as long as a tap
    // can still fire it.
    layer->setOnClickCallback([clicks] { ++*clicks; });
    layer->start(Rect(0, 0, 100, 100));
    return layer;
}

}  // namespace

TEST_F(HelpersTest, TheSpotlightDimsAllButItsRectangleOnTheTopLayer) {
    int clicks = 0;
    GuideMaskLayer* layer = spotlight(&clicks);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), ui->getTopLayer());
    // The spot rectangle is relative to the clipping node and centred on it. With the node at
    // (360, 640), -50 to 50 becomes x 310 to 410 and y 590 to 690 on the screen.
    EXPECT_EQ(layer->getSpotRect(), Rect(-50, -50, 100, 100));
    engine::ClippingNode* clip = layer->getClippingNode();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), layer);
    EXPECT_EQ(clip->getPosition(), kCentre);
    // An inverted clipping node draws its child outside the stencil, which leaves the rectangle
    // bright and dims the rest.
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.f);

    auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getPosition(), Vec2::ZERO);
    EXPECT_EQ(stencil->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Twice the screen at first (nothing dimmed), the rectangle after the lock delay.
    EXPECT_FLOAT_EQ(stencil->getScaleX(), 2 * 720 / 64.f);
    // The stencil frame measures 64 x 64, so each scale is the wanted size over 64: 1440 / 64 =
    // 22.5 and 2560 / 64 = 40 at first, 100 / 64 = 1.5625 after the change.
    EXPECT_FLOAT_EQ(stencil->getScaleY(), 2 * 1280 / 64.f);
    // Just past the default lock delay of 0.4 s.
    stepUntil(0.5f);
    EXPECT_FLOAT_EQ(stencil->getScaleX(), 100 / 64.f);
    EXPECT_FLOAT_EQ(stencil->getScaleY(), 100 / 64.f);

    ASSERT_EQ(clip->getChildren().size(), 1u);
    auto* dim = dynamic_cast<engine::LayerColor*>(clip->getChildren()[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getLocalZOrder(), -1);
    EXPECT_EQ(dim->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(dim->getOpacity(), 155);
    EXPECT_EQ(dim->getContentSize(), Size(720, 1280));
    EXPECT_FALSE(dim->isIgnoreAnchorPointForPosition());
    // The clipping node sits at the screen centre, so the dim layer has to be offset back for its
    // lower-left corner to land on the screen's origin.
    EXPECT_EQ(dim->convertToWorldSpace(Vec2::ZERO), Vec2::ZERO);
}

TEST_F(HelpersTest, ATapCountsOnlyInsideOnceTheShowUpAndItsSecondHaveEnded) {
    int clicks = 0;
    GuideMaskLayer* layer = spotlight(&clicks);
    ASSERT_NE(layer, nullptr);
    // The counted tap takes the layer off its parent; this reference keeps it alive for the checks
    // that follow and is given back at the end.
    layer->retain();
    // The lock ends at 0.4 s of delay plus 1 s, so 1.3 s and 1.5 s lie on either side of 1.4 s.
    stepUntil(1.3f);
    EXPECT_FALSE(layer->isTouchable());
    InputInjector::tap(kCentre);
    // Without this frame a queued callback would not have run yet, and a count of 0 would prove
    // nothing.
    harness.step();
    EXPECT_EQ(clicks, 0);

    stepUntil(1.5f);
    EXPECT_TRUE(layer->isTouchable());
    // The first point is 5 left of the edge at x 310, the second 5 above the edge at y 690, the
    // third far from both.
    for (const Vec2& outside : {Vec2(305, 640), Vec2(360, 695), Vec2(100, 100)}) {
        InputInjector::tap(outside);
        harness.step();
        EXPECT_EQ(clicks, 0) << outside.x << ", " << outside.y;
    }
    EXPECT_TRUE(layer->isVisible());

    // The edge belongs to the rectangle.
    InputInjector::tap(Vec2(410, 690));
    // The tap itself hides and locks the layer, so no second tap can count before the queued
    // callback runs.
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->isTouchable());
    EXPECT_EQ(clicks, 0);  // called from the engine thread's queue
    EXPECT_EQ(layer->getParent(), ui->getTopLayer());
    harness.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

TEST_F(HelpersTest, TouchAnywhereTakesOneTapAndTheLayerSwallowsEveryTouch) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The listener belongs to the scene, which lies below the top layer, so it gets a touch only
    // if the guide layer lets it through.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    int clicks = 0;
    GuideMaskLayer* layer = spotlight(&clicks, true);
    ASSERT_NE(layer, nullptr);
    // This tap falls in the locked time: it must not count as a click, yet it must not reach the
    // scene either.
    InputInjector::tap(Vec2(20, 30));
    stepUntil(1.5f);
    InputInjector::tap(Vec2(20, 30));
    // The second tap arrives before a frame has passed, so the layer is still there, already
    // locked, and swallows it without another click.
    InputInjector::tap(Vec2(700, 1200));
    harness.step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(ui->getTopLayer()->getChildren().empty());
    // Gone: the next touch reaches what lies below.
    InputInjector::tap(Vec2(20, 30));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HelpersTest, TheFingerPointsBelowRightOfTheRectangleOrWhereItIsTold) {
    int clicks = 0;
    GuideMaskLayer* layer = spotlight(&clicks);
    ASSERT_NE(layer, nullptr);
    // The finger appears between 0.25 s and 0.35 s, which is before the 0.4 s lock delay ends.
    stepUntil(0.25f);
    EXPECT_EQ(layer->getFinger(), nullptr);
    stepUntil(0.35f);
    engine::Sprite* finger = layer->getFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->getParent(), layer);
    // (430, 570) is 20 to the right of the rectangle's right edge at 410 and 20 below its lower
    // edge at 590.
    EXPECT_EQ(finger->convertToWorldSpaceAR(Vec2::ZERO), kCentre + Vec2(70, -70));
    // The fixture loads that action as a 10 s delay, so it is still running here and can be
    // counted.
    EXPECT_EQ(finger->getNumberOfRunningActions(), 1u);  // game action 166

    GuideMaskLayer* told = GuideMaskLayer::Create();
    ASSERT_NE(told, nullptr);
    told->setFingerPostion(Vec2(200, 300));
    told->start(Rect(0, 0, 100, 100));
    // The test clock already stands at 0.35 s when this layer starts, so its frames are stepped
    // directly.
    harness.step(30);
    ASSERT_NE(told->getFinger(), nullptr);
    EXPECT_EQ(told->getFinger()->convertToWorldSpaceAR(Vec2::ZERO), Vec2(200, 300));
}

TEST_F(HelpersTest, AHiddenFingerIsNeverShown) {
    GuideMaskLayer* layer = GuideMaskLayer::Create();
    ASSERT_NE(layer, nullptr);
    layer->setIsHideFinger();
    layer->start(Rect(0, 0, 100, 100));
    stepUntil(2.f);
    EXPECT_EQ(layer->getFinger(), nullptr);
    // Even a direct call must respect the hidden setting, not just the timed appearance.
    layer->showFinger();
    EXPECT_EQ(layer->getFinger(), nullptr);
    EXPECT_EQ(layer->getChildren().size(), 1u);  // the clipping node only
}

TEST_F(HelpersTest, TheLockDelayIsReadAtStartAndStartRunsOnce) {
    GuideMaskLayer* layer = GuideMaskLayer::Create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getLockDelayTime(), 0.4f);
    layer->setLockDelayTime(1.f);
    layer->start(Rect(0, 0, 100, 100));
    engine::ClippingNode* clip = layer->getClippingNode();
    // A second start() with another rectangle must change nothing: same clipping node, same spot,
    // no extra child.
    layer->start(Rect(50, 50, 10, 10));
    EXPECT_EQ(layer->getClippingNode(), clip);
    EXPECT_EQ(layer->getSpotRect(), Rect(-50, -50, 100, 100));
    EXPECT_EQ(layer->getChildren().size(), 1u);
    // With a delay of 1 s the lock ends at 2 s, so the checks stand 0.1 s on each side of it.
    stepUntil(1.9f);
    EXPECT_FALSE(layer->isTouchable());
    stepUntil(2.1f);
    EXPECT_TRUE(layer->isTouchable());
}

TEST_F(HelpersTest, WithoutItsImagesTheSpotlightHasNoHoleNoFingerAndStillTakesTaps) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The frames must go before the layer is created, since it looks them up while it is set up
    // and running.
    frames->removeSpriteFrameByName(GuideMaskLayer::kStencilFrame);
    frames->removeSpriteFrameByName(GuideMaskLayer::kFingerFrame);
    int clicks = 0;
    GuideMaskLayer* layer = spotlight(&clicks);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getClippingNode()->getStencil(), nullptr);
    stepUntil(1.5f);
    EXPECT_EQ(layer->getFinger(), nullptr);
    EXPECT_TRUE(layer->isTouchable());
    InputInjector::tap(kCentre);
    harness.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HelpersTest, ACallbackThatClearsTheUIDoesNotOutliveTheLayer) {
    GuideMaskLayer* layer = GuideMaskLayer::Create();
    ASSERT_NE(layer, nullptr);
    layer->setIsCanTouchAnyPostion(true);
    // This removes the very layer whose callback is running, so the layer has to survive its own
    // removal until the call returns.
    layer->setOnClickCallback([this] { ui->getTopLayer()->removeAllChildren(); });
    layer->start(Rect(0, 0, 100, 100));
    stepUntil(1.5f);
    InputInjector::tap(kCentre);
    harness.step(2);
    EXPECT_TRUE(ui->getTopLayer()->getChildren().empty());

    // A layer whose scene went away before the queue ran calls nothing.
    int clicks = 0;
    GuideMaskLayer* gone = spotlight(&clicks, true);
    ASSERT_NE(gone, nullptr);
    // stepUntil(1.5f) would do nothing here, because that much test time has already been counted.
    harness.step(90);
    InputInjector::tap(kCentre);
    // The tap has queued the callback but no frame has run it; removing the layer now must cancel
    // the call.
    ui->getTopLayer()->removeAllChildren();
    harness.step(2);
    EXPECT_EQ(clicks, 0);
}
