// The scrolling list every list control uses: the release snap, the
// tolerated band past the ends, limited flings and the one-list touch
// capture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/CustomListView.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

namespace lists_test {
namespace {

using engine::Vec2;
using engine::ui::ListView;
using testsupport::InputInjector;

// Reaches the fling step directly.
class ProbeList : public kx::CustomListView {
public:
    void fling(const Vec2& delta, const Vec2& velocity) { startAttenuatingAutoScroll(delta, velocity); }
};

class CustomListViewTest : public ::testing::Test {
protected:
    CustomListViewTest() { scene = harness.runScene(); }

    // A vertical list of `items` items 400 x `itemHeight` in a view of
    // 400 x 500 at `origin` (its lower left corner), bounce and inertia off.
    template <class T = kx::CustomListView>
    T* makeList(int items, const Vec2& origin = Vec2(100, 100), float itemHeight = 100) {
        T* list = kx::createZeroedAndInit<T>();
        list->setContentSize(engine::Size(400, 500));
        list->setPosition(origin);
        list->setBounceEnabled(false);
        list->setInertiaScrollEnabled(false);
        list->setScrollBarEnabled(false);
        for (int i = 0; i < items; ++i) {
            auto* item = engine::ui::Layout::create();
            item->setContentSize(engine::Size(400, itemHeight));
            list->pushBackCustomItem(item);
        }
        list->forceDoLayout();
        list->jumpToTop();
        scene->addChild(list);
        return list;
    }
    // A slow drag (no fling) by `dy` starting inside the list at `at`.
    void slowDrag(const Vec2& at, float dy, intptr_t pointer = 0) {
        InputInjector::touchDown(at, pointer);
        harness.step();
        for (int i = 1; i <= 10; ++i) {
            InputInjector::touchMove(at + Vec2(0, dy * static_cast<float>(i) / 10.f), pointer);
            harness.step(3);
        }
        harness.step(10);  // standing still before the release
        InputInjector::touchUp(at + Vec2(0, dy), pointer);
    }

    testsupport::DirectorHarness harness;
    engine::Scene* scene = nullptr;
};

TEST_F(CustomListViewTest, ReleaseSnapsTheNearestItemOntoTheMagnetPoint) {
    struct Case {
        ListView::MagneticType type;
        float y;  // the container's y once the snap ended
    };
    // Items 120 high: dragged up by 130 from the top (y -700 to -570), the
    // view's point at anchor a lies at (500 a.y + 570) in the container.
    for (const Case& c : {Case{ListView::MagneticType::NONE, -570},
                          Case{ListView::MagneticType::CENTER, -530},    // item 3's centre 780 onto 250
                          Case{ListView::MagneticType::TOP, -580},       // item 1's top 1080 onto 500
                          Case{ListView::MagneticType::BOTTOM, -600}}) {  // item 4's bottom 600 onto 0
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* list = makeList(10, Vec2(100, 100), 120);
        list->setMagneticType(c.type);
        slowDrag(Vec2(300, 300), 130);
        harness.stepSeconds(2);
        EXPECT_NEAR(list->getInnerContainerPosition().y, c.y, 0.01f);
        EXPECT_EQ(kx::CustomListView::getScrollingListView(), nullptr);
        list->removeFromParent();
    }
}

TEST_F(CustomListViewTest, ToleranceBandCountsAsInBounds) {
    auto* list = makeList(10);
    list->outOfBoundaryTolerance = 120;
    // In bounds the container's y lies between -500 and 0.
    struct Case {
        float y;
        float out;
    };
    for (const Case& c : {Case{-600, 0}, Case{-650, 30}, Case{150, -30}, Case{-550, 0}, Case{-200, 0}}) {
        list->setInnerContainerPosition(Vec2(0, c.y));
        EXPECT_EQ(list->getHowMuchOutOfBoundary(), Vec2(0, c.out)) << "y " << c.y;
    }
}

TEST_F(CustomListViewTest, FlingWithAnItemLimitPassesOneItem) {
    auto* list = makeList<ProbeList>(10);
    list->setMagneticType(ListView::MagneticType::TOP);
    list->setAttenuatingAutoScrollTimeFunc([](float) { return 0.5f; });
    EXPECT_TRUE(list->magneticFling);
    list->maxFlingItemCount = 1;
    // A fling up that would pass five items.
    list->fling(Vec2(0, 500), Vec2(0, 3000));
    harness.stepSeconds(1);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -400, 0.01f);

    list->maxFlingItemCount = -1;
    list->fling(Vec2(0, 230), Vec2(0, 3000));
    harness.stepSeconds(1);
    // Without the limit the item nearest the fling's end lands on the top.
    EXPECT_NEAR(list->getInnerContainerPosition().y, -200, 0.01f);
}

TEST_F(CustomListViewTest, NearestItemTraverseComparesInWholeNumbersAndFarItemsWin) {
    auto* list = makeList(3);
    EXPECT_EQ(list->getClosestItemToPositionByTraverse(Vec2(200, 350), Vec2(0.5f, 0.5f)), 1);
    // Equal distances (item 0's and 1's centres 50 away): the first stays.
    EXPECT_EQ(list->getClosestItemToPositionByTraverse(Vec2(200, 400), Vec2(0.5f, 0.5f)), 0);
    // Far beyond 46,341 units every item is farther than 32 bits hold.
    EXPECT_EQ(list->getClosestItemToPositionByTraverse(Vec2(0, 1.0e6f), Vec2(0.5f, 0.5f)), 0);
    EXPECT_EQ(list->getClosestItemToPositionByTraverse(Vec2(0, -1.0e6f), Vec2(0.5f, 0.5f)), 2);
    auto* empty = makeList(0);
    EXPECT_EQ(empty->getClosestItemToPositionByTraverse(Vec2(0, 0), Vec2(0.5f, 0.5f)), -1);
    EXPECT_EQ(empty->getDestPositionByIndex(3, Vec2(0, 1), Vec2(0, 1)), Vec2::ZERO);
    // The index is limited to the items present.
    EXPECT_EQ(list->getDestPositionByIndex(9, Vec2(0, 1), Vec2(0, 1)),
              list->getDestPositionByIndex(2, Vec2(0, 1), Vec2(0, 1)));
}

TEST_F(CustomListViewTest, OnlyTheFirstScrollingListFollowsTheTouch) {
    auto* first = makeList(10, Vec2(0, 100));
    auto* second = makeList(10, Vec2(400, 100));
    InputInjector::touchDown(Vec2(200, 300), 0);
    InputInjector::touchDown(Vec2(600, 300), 1);
    harness.step();
    InputInjector::touchMove(Vec2(200, 360), 0);
    harness.step();
    EXPECT_EQ(kx::CustomListView::getScrollingListView(), first);
    InputInjector::touchMove(Vec2(600, 380), 1);
    harness.step();
    EXPECT_EQ(second->getInnerContainerPosition().y, -500);
    EXPECT_NE(first->getInnerContainerPosition().y, -500);
    InputInjector::touchUp(Vec2(200, 360), 0);
    harness.step();
    EXPECT_EQ(kx::CustomListView::getScrollingListView(), nullptr);
    // Released: the other list's touch moves it again.
    InputInjector::touchMove(Vec2(600, 440), 1);
    harness.step();
    EXPECT_NE(second->getInnerContainerPosition().y, -500);
    InputInjector::touchUp(Vec2(600, 440), 1);
}

TEST_F(CustomListViewTest, CaptureIsGivenUpWhenTheHolderGoes) {
    auto* first = makeList(10, Vec2(0, 100));
    auto* second = makeList(10, Vec2(400, 100));
    InputInjector::touchDown(Vec2(200, 300), 0);
    harness.step();
    InputInjector::touchMove(Vec2(200, 360), 0);
    harness.step();
    ASSERT_EQ(kx::CustomListView::getScrollingListView(), first);
    first->removeFromParent();  // the scene held the last reference
    harness.step();
    EXPECT_EQ(kx::CustomListView::getScrollingListView(), nullptr);
    InputInjector::touchUp(Vec2(200, 360), 0);
    InputInjector::touchDown(Vec2(600, 300), 1);
    harness.step();
    InputInjector::touchMove(Vec2(600, 380), 1);
    harness.step();
    EXPECT_NE(second->getInnerContainerPosition().y, -500);
    InputInjector::touchUp(Vec2(600, 380), 1);
}

}  // namespace
}  // namespace lists_test
