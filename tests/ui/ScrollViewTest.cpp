/*
 * Drives a scroll view with injected touches and stepped frames, then checks where the container
 * ends up and which events were sent. All tests but one share a fixture whose listener appends
 * each event to a list, which a test clears when it wants to count from a later moment. Vertical
 * results are the container's y inside the view: 500 - 2000 = -1500 at the top end and 0 at the
 * bottom end, so a finger moving up raises y. Automatic scrolls are advanced by stepping frames,
 * so tests start one, step, and measure afterwards. The remaining test uses a subclass to replace
 * the touch steps and the boundary measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewBar.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::ScrollView;
using engine::ui::Widget;
using testsupport::InputInjector;
using Ev = ScrollView::EventType;

namespace {

// A 400 x 500 vertical view at (100, 100) over 2000 units of content, showing its top end.
struct ScrollFixture : ::testing::Test {
    testsupport::DirectorHarness harness;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    std::vector<Ev> events;

    void SetUp() override {
        scene = harness.runScene();
        view = ScrollView::create();
        // The view's size goes in before the container's, because the container is raised to at
        // least the view's size and placed by the difference of their heights. The direction is
        // left at its default, which the tests take to be vertical.
        view->setContentSize(Size(400, 500));
        view->setPosition(Vec2(100, 100));
        view->setInnerContainerSize(Size(400, 2000));
        // With inertia and bounce off, a released drag leaves the container where the finger put
        // it. Tests about flings and bounces turn them on themselves.
        view->setInertiaScrollEnabled(false);
        view->setBounceEnabled(false);
        view->addEventListener([this](Ref*, Ev e) { events.push_back(e); });
        scene->addChild(view);
        // Drops whatever the setup calls reported, so a test starts from an empty list.
        events.clear();
    }

    float y() const { return view->getInnerContainerPosition().y; }
    int count(Ev e) const { return int(std::count(events.begin(), events.end(), e)); }
    // Steps frames until the automatic scroll ends (at most `limit`), recording y per frame.
    std::vector<float> runAutoScroll(int limit = 600) {
        // The limit keeps a scroll that does not end from hanging the test. The loop then simply
        // stops, so the caller has to check isAutoScrolling() to tell a finished scroll from one
        // cut short.
        std::vector<float> ys;
        for (int i = 0; i < limit && view->isAutoScrolling(); ++i) {
            harness.step();
            ys.push_back(y());
        }
        return ys;
    }
};

}  // namespace

TEST_F(ScrollFixture, StartsAtTheTopEndAndKeepsTheTopWhenTheContentGrows) {
    EXPECT_FLOAT_EQ(y(), 500 - 2000);
    // The content's top edge stays at the view's height of 500: -1500 + 2000 before the change and
    // -2000 + 2500 after it.
    view->setInnerContainerSize(Size(400, 2500));
    EXPECT_FLOAT_EQ(y(), 500 - 2500);
    // Smaller than the view: raised to the view's size.
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 500));
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollFixture, DragMovesTheContainerWithTheFingerAndFramesTheDragWithEvents) {
    InputInjector::touchDown(Vec2(300, 300));
    harness.step();
    // The two moves are 50 and 70 units, so y rises by 120 in all. Each move sends a
    // CONTAINER_MOVED and SCROLLING pair; the release is at the last move's point and adds no
    // further pair.
    InputInjector::touchMove(Vec2(300, 350));
    harness.step();
    InputInjector::touchMove(Vec2(300, 420));
    EXPECT_TRUE(view->isScrolling());
    EXPECT_FLOAT_EQ(y(), -1500 + 120);
    harness.step();
    InputInjector::touchUp(Vec2(300, 420));
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FALSE(view->isAutoScrolling());  // inertia is off
    EXPECT_FLOAT_EQ(y(), -1380);
    const std::vector<Ev> want{Ev::SCROLLING_BEGAN, Ev::CONTAINER_MOVED, Ev::SCROLLING,
                               Ev::CONTAINER_MOVED, Ev::SCROLLING,       Ev::SCROLLING_ENDED};
    EXPECT_EQ(events, want);
    // The numbers are pinned as well as the names, so putting a new enumerator ahead of these
    // fails here.
    EXPECT_EQ(int(Ev::CONTAINER_MOVED), 9);
    EXPECT_EQ(int(Ev::AUTOSCROLL_ENDED), 12);
}

TEST_F(ScrollFixture, WithoutBounceADragStopsAtTheEdgeAndSaysSo) {
    view->jumpToPercentVertical(0);
    view->setInnerContainerPosition(Vec2(0, -1450));  // 50 below the top end
    events.clear();
    // The first move asks for 100 units but only 50 remain, so y is held at -1500 and the edge is
    // reported. The second move pushes against the edge without moving anything and sends no
    // second SCROLL_TO_TOP.
    InputInjector::drag({Vec2(300, 400), Vec2(300, 300), Vec2(300, 200)});
    EXPECT_FLOAT_EQ(y(), -1500);
    EXPECT_EQ(count(Ev::SCROLL_TO_TOP), 1);
    EXPECT_EQ(view->getHowMuchOutOfBoundary(), Vec2::ZERO);
}

TEST_F(ScrollFixture, ATouchOutsideTheViewDoesNotScroll) {
    // x = 50 is left of the view, which spans 100 to 500, while both y values lie within its
    // height.
    InputInjector::drag({Vec2(50, 300), Vec2(50, 400)});
    EXPECT_FLOAT_EQ(y(), -1500);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollFixture, FlingRunsAnAttenuatedAutoScrollThatEndsOnce) {
    view->setInertiaScrollEnabled(true);
    InputInjector::drag({Vec2(300, 200), Vec2(300, 240), Vec2(300, 280), Vec2(300, 320)});
    const float released = y();
    EXPECT_FLOAT_EQ(released, -1500 + 120);
    ASSERT_TRUE(view->isAutoScrolling());
    // Cleared after the release, so the counts below cover the automatic scroll alone and leave
    // out what the drag and its release sent.
    events.clear();
    std::vector<float> ys = runAutoScroll();
    ASSERT_FALSE(view->isAutoScrolling());
    ASSERT_GT(ys.size(), 3u);
    // Keeps going the way of the fling, each frame a shorter step than the one before.
    float prev = released, prevStep = 1e9f;
    for (float v : ys) {
        // The huge starting prevStep lets the first frame pass whatever its size. The 1e-3 slack
        // absorbs float rounding, since each step is a small difference of two large positions.
        const float step = v - prev;
        EXPECT_GE(step, 0.f);
        EXPECT_LE(step, prevStep + 1e-3f);
        prevStep = step;
        prev = v;
    }
    EXPECT_GT(y(), released + 50);
    EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(events.back(), Ev::AUTOSCROLL_ENDED);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 0);
    // Once no automatic scroll is running the progress reads 0 again, not 1.
    EXPECT_EQ(view->getAutoScrollProgress(), 0.f);
}

TEST_F(ScrollFixture, FlingIntoTheEndWithBounceComesBackFromPastTheEdge) {
    view->setInertiaScrollEnabled(true);
    view->setBounceEnabled(true);
    // Near enough for the fling to reach the end: the drag adds 180, so the release happens at
    // -220, with 220 units left to the bottom end at 0.
    view->setInnerContainerPosition(Vec2(0, -400));
    events.clear();
    InputInjector::drag({Vec2(300, 200), Vec2(300, 260), Vec2(300, 320), Vec2(300, 380)});
    ASSERT_TRUE(view->isAutoScrolling());
    float highest = y();
    for (int i = 0; i < 600 && view->isAutoScrolling(); ++i) {
        harness.step();
        // The overshoot is gone by the time the scroll ends, so the highest y has to be tracked
        // frame by frame.
        highest = std::max(highest, y());
    }
    EXPECT_GT(highest, 0.f);  // went past the bottom end
    EXPECT_FLOAT_EQ(y(), 0.f);
    EXPECT_EQ(view->getHowMuchOutOfBoundary(), Vec2::ZERO);
    EXPECT_GE(count(Ev::SCROLL_TO_BOTTOM), 1);
    EXPECT_GE(count(Ev::BOUNCE_BOTTOM), 1);
    EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 2);  // the fling and the bounce back
    EXPECT_EQ(events.back(), Ev::AUTOSCROLL_ENDED);
}

TEST_F(ScrollFixture, DragPastTheEdgeFollowsAtHalfSpeedAndBouncesBack) {
    view->setBounceEnabled(true);
    InputInjector::touchDown(Vec2(300, 400));
    harness.step();
    InputInjector::touchMove(Vec2(300, 300));  // in bounds at the start of the move: full speed
    EXPECT_FLOAT_EQ(y(), -1600);
    harness.step();
    InputInjector::touchMove(Vec2(300, 200));  // already past the edge: half speed
    EXPECT_FLOAT_EQ(y(), -1650);
    // The second 100-unit move counted for 50, which gives -1650. The measure is the correction to
    // add and not the overshoot, so it is positive here: -1650 + 150 = -1500.
    EXPECT_EQ(view->getHowMuchOutOfBoundary(), Vec2(0, 150));
    harness.step();
    InputInjector::touchUp(Vec2(300, 200));
    ASSERT_TRUE(view->isAutoScrolling());
    events.clear();
    // The extra 0.05 s leaves room for the frame that finishes the bounce, as stepped frames need
    // not land exactly on the duration.
    harness.stepSeconds(ScrollView::kBounceBackDuration + 0.05f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(y(), -1500);
    EXPECT_GE(count(Ev::BOUNCE_TOP), 1);
    // Coming back to the edge is reported as BOUNCE_TOP; SCROLL_TO_TOP belongs to scrolling into
    // the edge.
    EXPECT_EQ(count(Ev::SCROLL_TO_TOP), 0);
    EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollFixture, ScrollToPercentMovesLinearlyOverItsTime) {
    view->scrollToPercentVertical(50, 1.f, false);
    // Thirty frames are half of the one-second scroll, so a frame is 1/60 s. At even speed that
    // covers half of the 750 units between -1500 and -750, which puts y at -1125; an eased scroll
    // would not have to be halfway at half time.
    harness.step(30);
    EXPECT_NEAR(y(), -1500 + 750 * 0.5f, 0.5f);
    EXPECT_NEAR(view->getAutoScrollProgress(), 0.5f, 1e-3f);
    // One frame more than the remaining thirty, so rounding in the summed frame times cannot leave
    // the scroll unfinished.
    harness.step(31);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(y(), -750);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 50);
    EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollFixture, JumpsAndPercentsGoToTheEnds) {
    // Percent 0 is the top end and 100 the bottom end, so 20 gives -1500 + 0.2 * 1500 = -1200. A
    // percent out of range is clamped, so -40 counts as 0, and NaN ends at the top as well. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        void (*jump)(ScrollView*);
        float y;
    } cases[] = {
        {[](ScrollView* v) { v->jumpToBottom(); }, 0},
        {[](ScrollView* v) { v->jumpToTop(); }, -1500},
        {[](ScrollView* v) { v->jumpToPercentVertical(100); }, 0},
        {[](ScrollView* v) { v->jumpToPercentVertical(20); }, -1200},
        {[](ScrollView* v) { v->jumpToPercentVertical(-40); }, -1500},
        {[](ScrollView* v) { v->jumpToPercentVertical(NAN); }, -1500},
    };
    for (const auto& c : cases) {
        // Going to both ends first gives each case the same start, the top end, whatever the case
        // before it left.
        view->jumpToBottom();
        view->jumpToTop();
        c.jump(view);
        EXPECT_FLOAT_EQ(y(), c.y);
    }
    // Positions that are not numbers are refused.
    view->setInnerContainerPosition(Vec2(0, NAN));
    // The last case left the container at the top, so an unchanged -1500 shows that the call had
    // no effect.
    EXPECT_FLOAT_EQ(y(), -1500);
    // A zero-time scroll lands on the next frame.
    view->scrollToBottom(0.f, true);
    harness.step();
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollFixture, OutOfBoundaryIsTheMoveBackIntoBounds) {
    view->setDirection(ScrollView::Direction::BOTH);
    // With this content x may run from 400 - 1000 = -600 to 0, and y from -1500 to 0. Each case
    // adds its offset to the corner (0, -1500): 1600 takes y to 100, so -100 brings it back, and
    // -650 takes x 50 too far, so 50 does. (-600, 1500) lands exactly on the opposite corner,
    // which counts as in bounds.
    view->setInnerContainerSize(Size(1000, 2000));
    view->setInnerContainerPosition(Vec2(0, -1500));
    struct Case {
        Vec2 addition, out;
    } cases[] = {
        {Vec2(0, 0), Vec2(0, 0)},       {Vec2(0, -10), Vec2(0, 10)},    {Vec2(0, 1600), Vec2(0, -100)},
        {Vec2(30, 0), Vec2(-30, 0)},    {Vec2(-650, 0), Vec2(50, 0)},   {Vec2(-600, 1500), Vec2(0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(view->getHowMuchOutOfBoundary(c.addition), c.out) << c.addition.x << "," << c.addition.y;
    view->setDirection(ScrollView::Direction::VERTICAL);
    // A vertical view leaves x out of the measure, so the 30 sideways is ignored and just the
    // correction for y is returned.
    EXPECT_EQ(view->getHowMuchOutOfBoundary(Vec2(30, -10)), Vec2(0, 10));
}

TEST_F(ScrollFixture, ChildTapClicksAndAChildDragScrollsInstead) {
    auto* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(200, 100));
    button->setPosition(Vec2(200, 1800));  // in the container; shown near the view's top
    button->setTouchEnabled(true);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    // Half the button's size is the middle of the button in its own units. The conversion includes
    // the present scroll position, so the point holds as long as y is -1500.
    const Vec2 onButton = button->convertToWorldSpace(Vec2(100, 50));
    InputInjector::tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(y(), -1500);

    // A drag that starts on the button: small moves keep it pressed, farther ones scroll.
    InputInjector::touchDown(onButton);
    InputInjector::touchMove(onButton + Vec2(0, 3));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(y(), -1500);
    InputInjector::touchMove(onButton + Vec2(0, 40));
    EXPECT_FALSE(button->isHighlighted());
    // Movement is taken from the previous touch point: going from 3 to 40 scrolls 37, and the 3
    // units spent while the button stayed pressed are not made up.
    EXPECT_FLOAT_EQ(y(), -1500 + 37);
    InputInjector::touchUp(onButton + Vec2(0, 40));
    // Still the one click of the tap above, as a touch that turned into a scroll is released
    // without a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollFixture, ClippedAwayPartsOfAChildTakeNoTouch) {
    auto* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setContentSize(Size(400, 2000));
    // Anchored at its lower-left corner, the child covers the whole 400 x 2000 container from the
    // container's origin.
    child->setAnchorPoint(Vec2::ZERO);
    child->setTouchEnabled(true);
    int began = 0;
    // Adds 1 for BEGAN and 0 for other touch events, so the count is of touches that reached the
    // child.
    child->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { began += t == Widget::TouchEventType::BEGAN; });
    view->addChild(child);
    InputInjector::tap(Vec2(300, 700));  // over the child but outside the view
    EXPECT_EQ(began, 0);
    InputInjector::tap(Vec2(300, 300));
    EXPECT_EQ(began, 1);
}

TEST_F(ScrollFixture, ScrollBarSitsAtItsCornerOffsetAndFollowsTheScroll) {
    view->setScrollBarPositionFromCorner(Vec2(10, 30));
    auto* bar = view->getVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(view->getHorizontalScrollBar(), nullptr);
    EXPECT_EQ(view->getScrollBarPositionFromCornerForVertical(), Vec2(10, 30));
    // The offset's y is kept free at both ends of the track: 500 - 2 * 30 = 440. The bar takes the
    // visible share of that, 440 * 500 / 2000 = 110.
    const float room = 500 - 60;
    EXPECT_NEAR(bar->getLength(), room * 500 / 2000, 1e-3f);
    // The bar's x is its middle, hence the half width, while its y is its lower end: 30 + 440 -
    // 110 = 360 at the top end and 30 at the bottom end.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 400 - 10 - bar->getWidth() / 2);
    const float atTop = bar->getPositionY();
    EXPECT_FLOAT_EQ(atTop, 30 + room - bar->getLength());
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(bar->getPositionY(), 30);
    // Turning the bars off makes the getter return null, so `bar` is not to be used from here on.
    view->setScrollBarEnabled(false);
    EXPECT_EQ(view->getVerticalScrollBar(), nullptr);
}

TEST_F(ScrollFixture, RemovingTheViewDuringItsEventIsSafe) {
    view->setInertiaScrollEnabled(true);
    view->addEventListener([this](Ref*, Ev e) {
        // The view leaves the scene while it is still handling a drag, with another move and the
        // release yet to come.
        if (e == Ev::SCROLLING) view->removeFromParent();
    });
    InputInjector::drag({Vec2(300, 200), Vec2(300, 260), Vec2(300, 320)});
    // Stepping gives anything still pending from the removed view a chance to run. The check then
    // asks the scene, because the fixture's plain pointer holds no reference that would keep
    // `view` alive.
    harness.step(5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

namespace {

// Takes over steps the way a framework list does: tolerates a band past the edges and can
// refuse drags.
class TolerantView : public ScrollView {
public:
    static TolerantView* create() {
        // The view is handed out autoreleased, so a caller has to add it to a parent or retain it
        // to keep it.
        auto* v = new TolerantView();
        v->init();
        v->autorelease();
        return v;
    }
    bool frozen = false;
    int presses = 0, releases = 0;
    Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) override {
        Vec2 out = ScrollView::getHowMuchOutOfBoundary(addition);
        // Cuts 120 off the correction on either side of zero and gives zero inside that band: 150
        // becomes 30, -150 becomes -30 and 100 becomes 0. The base class bounces by this measure,
        // so the container comes to rest 120 past the edge instead of on it.
        auto tolerate = [](float c) { return std::abs(c) <= 120.f ? 0.f : (c > 0 ? c - 120.f : c + 120.f); };
        return Vec2(tolerate(out.x), tolerate(out.y));
    }

protected:
    void handlePressLogic(Touch* t) override {
        ++presses;
        ScrollView::handlePressLogic(t);
    }
    void handleMoveLogic(Touch* t) override {
        // Just the move step is dropped. Press and release still reach the base class, so it sees
        // both the start and the end of a touch.
        if (!frozen) ScrollView::handleMoveLogic(t);
    }
    void handleReleaseLogic(Touch* t) override {
        ++releases;
        ScrollView::handleReleaseLogic(t);
    }
};

}  // namespace

TEST(ScrollViewSteps, OverriddenStepsAndBoundaryMeasureDriveTheView) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    TolerantView* view = TolerantView::create();
    view->setContentSize(Size(400, 500));
    view->setPosition(Vec2(100, 100));
    view->setInnerContainerSize(Size(400, 2000));
    view->setInertiaScrollEnabled(false);
    view->setBounceEnabled(true);
    scene->addChild(view);
    // 100 past the top end is inside the tolerated band: no bounce back.
    InputInjector::drag({Vec2(300, 400), Vec2(300, 300)});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -1600);
    EXPECT_FALSE(view->isAutoScrolling());
    // 150 past it: back to the band's edge.
    InputInjector::drag({Vec2(300, 400), Vec2(300, 300)});
    ASSERT_TRUE(view->isAutoScrolling());
    // The edge is at -1500 and the band reaches 120 past it, so the bounce stops at -1620.
    harness.stepSeconds(ScrollView::kBounceBackDuration + 0.05f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -1620);
    view->frozen = true;
    // Exactly 120 past the edge the measure is zero, so this release has nothing to bounce back
    // from, and the frozen move step keeps the 200-unit drag from moving the container.
    InputInjector::drag({Vec2(300, 200), Vec2(300, 400)});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -1620);
    // Three drags in all, the frozen one included.
    EXPECT_EQ(view->presses, 3);
    EXPECT_EQ(view->releases, 3);
}

TEST_F(ScrollFixture, HorizontalViewScrollsAlongXAndBouncesFromTheLeftEnd) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(Size(2000, 500));
    auto x = [this] { return view->getInnerContainerPosition().x; };
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));  // the left end shows
    // Percent runs from the left end at 0 to the right end at 400 - 2000 = -1600, so 25 gives -400
    // and 150 is clamped to 100. The order of the cases matters: jumpToBottom changes nothing
    // here, so it is expected to keep the 0 that jumpToLeft set.
    struct Case {
        void (*jump)(ScrollView*);
        float x, percent;
    } cases[] = {
        {[](ScrollView* v) { v->jumpToPercentHorizontal(25); }, -400, 25},
        {[](ScrollView* v) { v->jumpToRight(); }, -1600, 100},
        {[](ScrollView* v) { v->jumpToPercentHorizontal(150); }, -1600, 100},
        {[](ScrollView* v) { v->jumpToLeft(); }, 0, 0},
        {[](ScrollView* v) { v->jumpToBottom(); }, 0, 0},  // not along this view's axis
    };
    for (const auto& c : cases) {
        c.jump(view);
        EXPECT_FLOAT_EQ(x(), c.x);
        EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), c.percent);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    }
    events.clear();

    // A drag across the axis moves nothing and is no scroll.
    InputInjector::touchDown(Vec2(300, 200));
    harness.step();
    InputInjector::touchMove(Vec2(300, 400));
    EXPECT_FALSE(view->isScrolling());
    InputInjector::touchUp(Vec2(300, 400));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_TRUE(events.empty());

    view->setBounceEnabled(true);
    // x rises by 100 at full speed and then by half of 100. The small changes in y do not keep the
    // drag from counting as one along the axis.
    InputInjector::drag({Vec2(200, 300), Vec2(300, 310), Vec2(400, 290)});
    EXPECT_FLOAT_EQ(x(), 150);  // the second move already past the end: half speed
    // One report for each of the two moves, as both end past the left edge.
    EXPECT_EQ(count(Ev::SCROLL_TO_LEFT), 2);
    ASSERT_TRUE(view->isAutoScrolling());
    events.clear();
    harness.stepSeconds(ScrollView::kBounceBackDuration + 0.05f);
    EXPECT_FLOAT_EQ(x(), 0);
    // An ASSERT and not an EXPECT, because back() on an empty list is undefined.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.back(), Ev::AUTOSCROLL_ENDED);
    // Each move of the bounce back, the last one too, says which edge it comes back from.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        // The loop stops one short to keep events[i + 1] in range. No move goes unchecked by that,
        // as the last event is already known to be AUTOSCROLL_ENDED.
        if (events[i] == Ev::CONTAINER_MOVED) {
            EXPECT_EQ(events[i + 1], Ev::BOUNCE_LEFT) << i;
        }
    }
    EXPECT_EQ(count(Ev::SCROLL_TO_LEFT), 0);
}

TEST_F(ScrollFixture, AChildDragThatComesBackNearItsStartStaysADrag) {
    view->jumpToPercentVertical(50);  // the container's y is -750
    auto* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(200, 100));
    button->setPosition(Vec2(200, 1000));
    button->setTouchEnabled(true);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    // Worked out while y is -750. The drag leaves the container 2 units higher, which is why the
    // later tap converts its point again.
    const Vec2 p = button->convertToWorldSpace(Vec2(100, 50));
    InputInjector::touchDown(p);
    InputInjector::touchMove(p + Vec2(0, 40));
    EXPECT_FLOAT_EQ(y(), -750 + 40);
    InputInjector::touchMove(p + Vec2(0, 2));  // back within the small distance of the start
    // The second move is 2 - 40 = -38 from the previous touch point, taking y from -710 to -748.
    // Once the view has taken the touch, coming close to the start does not give it back to the
    // button.
    EXPECT_FLOAT_EQ(y(), -750 + 2);
    EXPECT_FALSE(button->isHighlighted());
    InputInjector::touchUp(p + Vec2(0, 2));
    EXPECT_EQ(clicks, 0);
    // The next touch starts afresh: a tap clicks.
    InputInjector::tap(button->convertToWorldSpace(Vec2(100, 50)));
    EXPECT_EQ(clicks, 1);
}

// A one-axis view decides from a drag's first few units whose drag it is: a nearly sideways
// drag on a vertical list is not a scroll (so a horizontal page list inside it gets the swipe).
TEST_F(ScrollFixture, ADragIsTheViewsOnlyWhenItRunsMostlyAlongTheAxis) {
    // A case's y doubles as its flag: -1500, the top end, means that the view refused the drag.
    // The decision holds for the rest of the touch, so (80, 1) followed by 199 units along still
    // gives -1500, and a drag once taken stays taken. Moves too small to decide are saved up and
    // not lost: (1, 2), (1, 4), (2, 8) end with the full 8 units, at -1492.
    struct Case {
        const char* name;
        std::vector<Vec2> moves;  // from where the touch began, one after another
        float y;                  // of the container afterwards
    } cases[] = {
        {"80 across, 1 along", {Vec2(80, 1)}, -1500},
        {"wavers, then sideways", {Vec2(2, 1), Vec2(3, 2), Vec2(60, 4)}, -1500},
        {"sideways, then along", {Vec2(80, 1), Vec2(80, 200)}, -1500},
        {"mostly along", {Vec2(10, 40)}, -1460},
        {"small moves held until decided", {Vec2(1, 2), Vec2(1, 4), Vec2(2, 8)}, -1492},
        {"along, then sideways", {Vec2(0, 40), Vec2(80, 40)}, -1460},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case before. The list is cleared after the jump so that nothing the jump
        // sends is counted.
        view->jumpToTop();
        events.clear();
        const Vec2 start(300, 300);
        InputInjector::touchDown(start);
        harness.step();
        for (const Vec2& m : c.moves) {
            InputInjector::touchMove(start + m);
            harness.step();
        }
        const bool scrolls = c.y != -1500;
        EXPECT_EQ(view->isScrolling(), scrolls);
        // Released at the last move's point, so the release itself brings no extra distance.
        InputInjector::touchUp(start + c.moves.back());
        EXPECT_FLOAT_EQ(y(), c.y);
        EXPECT_EQ(count(Ev::SCROLLING_BEGAN), scrolls ? 1 : 0);
        EXPECT_EQ(events.empty(), !scrolls);
    }
    // A view that scrolls both ways takes every drag.
    view->setDirection(ScrollView::Direction::BOTH);
    view->setInnerContainerSize(Size(2000, 2000));
    view->jumpToTopLeft();
    events.clear();
    // A vertical view would refuse 80 across and 1 along. Here both parts apply, taking the
    // container from (0, -1500) to (-80, -1499).
    InputInjector::drag({Vec2(300, 300), Vec2(220, 301)});
    EXPECT_EQ(count(Ev::SCROLLING_BEGAN), 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-80, -1500 + 1));
}

TEST_F(ScrollFixture, ASidewaysSwipeGoesToTheHorizontalListInsideTheVerticalOne) {
    auto* pages = ScrollView::create();
    pages->setDirection(ScrollView::Direction::HORIZONTAL);
    pages->setContentSize(Size(400, 200));
    pages->setInnerContainerSize(Size(1600, 200));
    pages->setInertiaScrollEnabled(false);
    pages->setPosition(Vec2(0, 1700));  // shown near the top of the vertical list
    std::vector<Ev> pageEvents;
    pages->addEventListener([&](Ref*, Ev e) { pageEvents.push_back(e); });
    view->addChild(pages);
    const Vec2 onPages = pages->convertToWorldSpace(Vec2(200, 100));
    // The inner list can run from 0 to 400 - 1600 = -1200, so -160 is well inside its range and no
    // edge affects the result.
    InputInjector::drag({onPages, onPages + Vec2(-80, 1), onPages + Vec2(-160, 2)});
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -160);
    EXPECT_FLOAT_EQ(y(), -1500);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(std::count(pageEvents.begin(), pageEvents.end(), Ev::SCROLLING_BEGAN), 1);
    // An upward swipe on it scrolls the vertical list instead.
    pageEvents.clear();
    // The start point still fits, since the outer list has not moved and scrolling the inner list
    // shifts its container, not the list itself.
    InputInjector::drag({onPages, onPages + Vec2(1, 60)});
    EXPECT_FLOAT_EQ(y(), -1500 + 60);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -160);
    EXPECT_TRUE(pageEvents.empty());
}
