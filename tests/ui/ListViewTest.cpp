/*
 * Checks how a list places its items, keeps its index, scrolls to items and snaps them into place.
 * Most tests share ten equal items in a container taller than the view, so expected positions
 * follow from simple sums. Item coordinates are measured from the container's bottom, while item 0
 * is at the top, so a higher index means a lower y. Scrolling moves the container, and its y
 * position is what the tests compare. Changes to items need a layout, forced or done by drawing a
 * frame, before positions can be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

using namespace engine;
using engine::ui::ListView;
using engine::ui::ScrollView;
using engine::ui::Widget;
using testsupport::InputInjector;

namespace {

// Builds a plain widget of a fixed size. Adapting to content is switched off first so that the
// given size is the one the layout uses.
Widget* item(float w, float h) {
    auto* b = Widget::create();
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(w, h));
    return b;
}

// A 300 x 400 list at (100, 100) in a running scene.
struct ListFixture : ::testing::Test {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    ListView* list = nullptr;
    std::vector<ScrollView::EventType> scrollEvents;

    void SetUp() override {
        list = ListView::create();
        list->setContentSize(Size(300, 400));
        list->setPosition(Vec2(100, 100));
        // Without inertia a drag ends exactly where the finger stops, which lets tests compare
        // positions after it. The fling test turns it on again.
        list->setInertiaScrollEnabled(false);
        // The lambda's parameter type decides which kind of event is heard; a list also has
        // selection events of its own type.
        list->addEventListener([this](Ref*, ScrollView::EventType e) { scrollEvents.push_back(e); });
        scene->addChild(list);
    }
    // Ten items 100 high, 200 wide: the container is 1000 high and shows its top end.
    void fillTen() {
        for (int i = 0; i < 10; ++i) list->pushBackCustomItem(item(200, 100));
        // Lays out at once, so positions are valid without stepping a frame.
        list->forceDoLayout();
    }
    // With ten items it runs from -600 (400 - 1000, top end showing) to 0 (bottom end showing).
    float y() const { return list->getInnerContainerPosition().y; }
};

}  // namespace

// Positions are item centres. From the top of 400, item a (50 high) is centred at 375; b starts 10
// below it at 340 and is centred at 325; c starts at 300 and is centred at 270. Gravity changes x
// alone: on the left it is half the item's width, on the right 300 minus that half. The items need
// just 160, yet the container keeps the view's 400.
TEST_F(ListFixture, ItemsStackFromTheTopWithMarginsAndGravity) {
    using G = ListView::Gravity;
    struct Case {
        G gravity;
        float x0, x1, x2;
    } cases[] = {
        {G::LEFT, 50, 40, 30},
        {G::RIGHT, 250, 260, 270},
        {G::CENTER_HORIZONTAL, 150, 150, 150},
    };
    Widget* a = item(100, 50);
    Widget* b = item(80, 30);
    Widget* c = item(60, 60);
    for (Widget* w : {a, b, c}) list->pushBackCustomItem(w);
    list->setItemsMargin(10);
    for (const auto& k : cases) {
        list->setGravity(k.gravity);
        list->forceDoLayout();
        EXPECT_EQ(list->getInnerContainerSize(), Size(300, 400));
        EXPECT_EQ(a->getPosition(), Vec2(k.x0, 375));
        EXPECT_EQ(b->getPosition(), Vec2(k.x1, 325));
        EXPECT_EQ(c->getPosition(), Vec2(k.x2, 270));
    }
}

TEST_F(ListFixture, HorizontalItemsRunFromTheLeft) {
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setGravity(ListView::Gravity::BOTTOM);
    list->setItemsMargin(20);
    Widget* a = item(200, 50);
    Widget* b = item(150, 100);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    list->forceDoLayout();
    // The width is 200 + 20 + 150 = 370, with the margin between items and not after the last.
    // Item b is centred at 200 + 20 + 75 = 295, and bottom gravity puts each y at half the item's
    // height.
    EXPECT_EQ(list->getInnerContainerSize(), Size(370, 400));
    EXPECT_EQ(a->getPosition(), Vec2(100, 25));
    EXPECT_EQ(b->getPosition(), Vec2(295, 50));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);  // the left end shows
}

TEST_F(ListFixture, LongContentShowsItsTopEnd) {
    fillTen();
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 1000));
    EXPECT_FLOAT_EQ(y(), -600);
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(150, 950));
    EXPECT_EQ(list->getItem(9)->getPosition(), Vec2(150, 50));
}

TEST_F(ListFixture, InsertRemoveAndLookUp) {
    Widget* a = item(10, 10);
    Widget* b = item(10, 10);
    Widget* c = item(10, 10);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(c);
    // After the three inserts the order is: the one added at -5, a, b, c, the one added at 99.
    // That gives the indices checked below.
    list->insertCustomItem(b, 1);
    list->insertCustomItem(item(10, 10), 99);  // past the end: appended
    list->insertCustomItem(item(10, 10), -5);  // before the start: first
    ASSERT_EQ(list->getItems().size(), 5u);
    EXPECT_EQ(list->getItem(1), a);
    EXPECT_EQ(list->getIndex(b), 2);
    EXPECT_EQ(list->getIndex(c), 3);
    EXPECT_EQ(list->getItem(5), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    list->removeItem(2);
    EXPECT_EQ(list->getIndex(b), -1);
    EXPECT_EQ(list->getIndex(c), 2);
    // An index outside the list is ignored, and the count of 3 further down confirms it.
    list->removeItem(17);
    // Removed from its parent directly: the list forgets it too.
    c->removeFromParent();
    EXPECT_EQ(list->getIndex(c), -1);
    EXPECT_EQ(list->getItems().size(), 3u);
    list->pushBackCustomItem(item(10, 10));
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getChildrenCount(), 3u);
    // Emptying the container behind the list's back also has to empty its items.
    list->getInnerContainer()->removeAllChildren();
    EXPECT_TRUE(list->getItems().empty());
    list->pushBackCustomItem(item(10, 10));
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildrenCount(), 0u);
    // Has to be harmless on an empty list.
    list->removeLastItem();
}

// The expected y is the point in the view minus the point on the item, both measured from the
// bottom. Item 5 covers 400 to 500 in the container, so centre on centre gives 200 - 450 = -250,
// and top on top gives 400 - 500 = -100. The rows build on each other: the last one expects 0
// because the row before it left the list there.
TEST_F(ListFixture, JumpToItemPutsTheItemPointOnTheViewPoint) {
    fillTen();
    struct Case {
        int index;
        Vec2 ratio, anchor;
        float y;
    } cases[] = {
        {5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 200 - 450},
        {5, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), 400 - 500},
        {3, Vec2(0.f, 0.f), Vec2(0.f, 0.f), 0 - 600},
        {0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), -600},  // would pass the top end: held there
        {9, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0},     // would pass the bottom end
        {12, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0},    // no such item: stays
    };
    for (const auto& c : cases) {
        list->jumpToItem(c.index, c.ratio, c.anchor);
        EXPECT_FLOAT_EQ(y(), c.y) << c.index;
    }
}

TEST_F(ListFixture, MagneticOutOfBoundaryLetsTheEndItemsReachTheMagnet) {
    fillTen();
    list->setMagneticType(ListView::MagneticType::CENTER);
    list->setMagneticAllowedOutOfBoundary(true);
    list->jumpToItem(0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    // Item 0 is centred at 950, so this is -750, which is 150 past the usual end at -600. While
    // the magnet may pull items out of bounds, that counts as inside.
    EXPECT_FLOAT_EQ(y(), 200 - 950);
    EXPECT_EQ(list->getHowMuchOutOfBoundary(), Vec2::ZERO);
    // The argument is a movement to be tried: 10 further down would need 10 back up.
    EXPECT_EQ(list->getHowMuchOutOfBoundary(Vec2(0, -10)), Vec2(0, 10));
    list->setMagneticAllowedOutOfBoundary(false);
    // The same position is now out of bounds by -600 - (-750) = 150.
    EXPECT_EQ(list->getHowMuchOutOfBoundary(), Vec2(0, 150));
}

TEST_F(ListFixture, ScrollToItemArrivesOverItsTime) {
    fillTen();
    // Drops the events from filling the list, so the last entry checked below comes from this
    // scroll.
    scrollEvents.clear();
    list->scrollToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.5f);
    EXPECT_TRUE(list->isAutoScrolling());
    // After 15 steps the scroll has to be under way, and after 31 in total it has to have arrived.
    harness.step(15);
    EXPECT_GT(y(), -600);
    EXPECT_LT(y(), -250);
    harness.step(16);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(y(), -250);
    // A ratio that is not a number gives no destination: nothing moves.
    list->scrollToItem(2, Vec2(0.5f, NAN), Vec2(0.5f, 0.5f), 0.5f);
    EXPECT_FALSE(list->isAutoScrolling());
    harness.step(40);
    EXPECT_FLOAT_EQ(y(), -250);
    EXPECT_EQ(scrollEvents.back(), ScrollView::EventType::AUTOSCROLL_ENDED);
}

TEST_F(ListFixture, ClosestItemsInTheView) {
    fillTen();
    // Item 4 centred: the view shows the container from 350 to 750, items 2 and 6 in part.
    list->jumpToItem(4, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    EXPECT_EQ(list->getIndex(list->getCenterItemInCurrentView()), 4);
    // The view's edges lie halfway between two item edges: the earlier item wins.
    EXPECT_EQ(list->getIndex(list->getTopmostItemInCurrentView()), 2);
    EXPECT_EQ(list->getIndex(list->getBottommostItemInCurrentView()), 5);
    // Puts the bottom of item 4 exactly on the view's bottom edge, so there is no tie this time.
    list->jumpToItem(4, Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
    EXPECT_EQ(list->getIndex(list->getBottommostItemInCurrentView()), 4);
    EXPECT_EQ(list->getIndex(list->getClosestItemToPosition(Vec2(150, 951), Vec2(0.5f, 0.5f))), 0);
    // Exactly between two items: the earlier one.
    EXPECT_EQ(list->getIndex(list->getClosestItemToPosition(Vec2(150, 900), Vec2(0.5f, 0.5f))), 0);
    list->removeAllItems();
    EXPECT_EQ(list->getCenterItemInCurrentView(), nullptr);
}

TEST_F(ListFixture, ReleaseSnapsTheNearestItemOntoTheMagnet) {
    fillTen();
    list->setMagneticType(ListView::MagneticType::CENTER);
    list->setScrollDuration(0.2f);
    // Drag up by 130: the view's centre is at 670 in the container, nearest to item 3 (650).
    InputInjector::drag({Vec2(250, 200), Vec2(250, 265), Vec2(250, 330)});
    // -600 + 130: the release has not moved anything yet, the snap runs in the frames that follow.
    EXPECT_FLOAT_EQ(y(), -470);
    ASSERT_TRUE(list->isAutoScrolling());
    // Slightly longer than the scroll duration of 0.2 set above, so the snap has finished.
    harness.stepSeconds(0.25f);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(y(), 200 - 650);
    EXPECT_EQ(list->getIndex(list->getCenterItemInCurrentView()), 3);
    // Without a magnetic type nothing moves after the drag.
    list->setMagneticType(ListView::MagneticType::NONE);
    InputInjector::drag({Vec2(250, 200), Vec2(250, 265)});
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ListFixture, FlingEndsWithAnItemOnTheMagnet) {
    fillTen();
    list->setInertiaScrollEnabled(true);
    list->setMagneticType(ListView::MagneticType::TOP);
    InputInjector::drag({Vec2(250, 150), Vec2(250, 190), Vec2(250, 230)});
    ASSERT_TRUE(list->isAutoScrolling());
    // The bound keeps a scroll that never ends from hanging the test.
    for (int i = 0; i < 600 && list->isAutoScrolling(); ++i) harness.step();
    // The top of some item lies on the view's top edge.
    const float topInContainer = 400 - y();
    Widget* top = list->getTopmostItemInCurrentView();
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->getTopBoundary(), topInContainer, 1e-3f);
    // The drag alone covers 80, so a position beyond -520 shows that the fling carried the list
    // on.
    EXPECT_GT(y(), -600 + 80);
}

TEST_F(ListFixture, TouchesOnItemsReportTheSelection) {
    fillTen();
    std::vector<ListView::EventType> events;
    list->addEventListener([&](Ref*, ListView::EventType e) { events.push_back(e); });
    // The items have to take touches themselves for the list to learn which one was pressed.
    for (Widget* w : list->getItems()) w->setTouchEnabled(true);
    // The second item from the top shows at y 100 + 400 - 150.
    InputInjector::tap(Vec2(250, 350));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(events, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START,
                                                        ListView::EventType::ON_SELECTED_ITEM_END}));
    list->removeItem(0);
    // Removing an item before the selected one shifts the selection, so it still names the same
    // item.
    EXPECT_EQ(list->getCurSelectedIndex(), 0);
}

TEST_F(ListFixture, DrawingLaysOutAndOnlyGrowsAnOwnerSizedContainer) {
    list->pushBackCustomItem(item(100, 100));
    // Drawing a frame is enough to lay out new items: 400 - 50 = 350.
    harness.step();
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(150, 350));
    list->setInnerContainerSize(Size(300, 3000));  // sized by its owner
    list->pushBackCustomItem(item(100, 100));
    harness.step();
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 3000));
    // The second item is placed from the top of the larger container: 3000 - 100 - 50 = 2850.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(150, 2850));
    // A forced layout, unlike drawing, fits the container to its items again, though not below the
    // view's size.
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 400));
}
