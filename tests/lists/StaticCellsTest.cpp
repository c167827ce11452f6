// The list control's static cells: the form data's children, appended and
// inserted controls, and the list's own placement.
#include <vector>

#include "engine/scene/GLView.h"
#include "engine/ui/Layout.h"
#include "lists/ListFixture.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIListView.h"

namespace lists_test {
namespace {

class StaticCellsTest : public ListTest {
protected:
    // A vertical list at (100, 100) of 400 x 500 with margin 10 and three
    // children of heights 100, 120, 80 whose z-orders put them in the order
    // b, c, a.
    kx::UIListView* makeList() {
        control("list", kx::UIControlType_ListView, engine::Rect(100, 100, 400, 500), listValues(1, 10));
        control("a", kx::UIControlType_AniBox, engine::Rect(0, 0, 300, 80), boxValues(), "list", 3);
        control("b", kx::UIControlType_AniBox, engine::Rect(0, 0, 300, 100), boxValues(1), "list", 1);
        control("c", kx::UIControlType_AniBox, engine::Rect(0, 0, 200, 120), boxValues(6), "list", 2);
        load();
        form = build();
        return find<kx::UIListView>(form, "list");
    }
    kx::UIBase* form = nullptr;
};

TEST_F(StaticCellsTest, ChildrenBecomeCellsInZOrder) {
    kx::UIListView* list = makeList();
    ASSERT_NE(list, nullptr);
    // The list view stands for its centre; the inner list lies at minus half
    // its size.
    EXPECT_EQ(list->getPosition(), engine::Vec2(300, 1280 - 350));
    EXPECT_EQ(list->getListView()->getPosition(), engine::Vec2(-200, -250));
    EXPECT_EQ(list->getListView()->getContentSize(), engine::Size(400, 500));

    const auto& cells = list->getAllItems();
    ASSERT_EQ(cells.size(), 3u);
    auto* b = find<kx::UIBase>(form, "b");
    auto* c = find<kx::UIBase>(form, "c");
    auto* a = find<kx::UIBase>(form, "a");
    // Still found through the form: each is its cell's only child.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b->getParent(), cells[0]);
    EXPECT_EQ(c->getParent(), cells[1]);
    EXPECT_EQ(a->getParent(), cells[2]);
    EXPECT_EQ(cells[0]->getContentSize(), engine::Size(300, 100));
    // Placed in the cell by anchor type: 1 top left, 6 bottom centre, 0 centre.
    EXPECT_EQ(b->getPosition(), engine::Vec2(0, 100));
    EXPECT_EQ(c->getPosition(), engine::Vec2(100, 0));
    EXPECT_EQ(a->getPosition(), engine::Vec2(150, 40));
    EXPECT_EQ(a->getBasePosition(), a->getPosition());
    // Stacked from the top with the margin between them.
    EXPECT_EQ(cells[0]->getPositionY(), 400);
    EXPECT_EQ(cells[1]->getPositionY(), 270);
    EXPECT_EQ(cells[2]->getPositionY(), 180);
    // Cells take touches for the list.
    EXPECT_TRUE(cells[0]->isTouchEnabled());
}

TEST_F(StaticCellsTest, ControlTakenOutOfItsCellIsNoLongerFound) {
    makeList();
    auto* a = find<kx::UIBase>(form, "a");
    ASSERT_NE(a, nullptr);
    a->removeFromParent();  // its cell held the last reference
    harness.step();
    EXPECT_EQ(find<kx::UIBase>(form, "a"), nullptr);
    EXPECT_NE(find<kx::UIBase>(form, "b"), nullptr);
}

TEST_F(StaticCellsTest, InsertLimitsItsIndexAndCentresTheControl) {
    kx::UIListView* list = makeList();
    struct Case {
        int index;
        size_t at;
    };
    for (const Case& k : {Case{1, 1}, Case{99, 4}, Case{-5, 0}}) {
        auto* control = kx::UIBase::create();
        control->setContentSize(engine::Size(60, 40));
        list->insertCustomItem(control, k.index);
        const auto& cells = list->getAllItems();
        ASSERT_LT(k.at, cells.size());
        EXPECT_EQ(control->getParent(), cells[k.at]) << "index " << k.index;
        EXPECT_EQ(list->getListView()->getItem(static_cast<ssize_t>(k.at)), cells[k.at]) << "index " << k.index;
        EXPECT_EQ(control->getPosition(), engine::Vec2(30, 20));
    }
    EXPECT_EQ(list->getListView()->getItems().size(), list->getAllItems().size());
}

TEST_F(StaticCellsTest, PlainNodesKeepTheirPositionAndCellsMaySwallowNot) {
    kx::UIListView* list = makeList();
    auto* node = engine::Node::create();
    node->setContentSize(engine::Size(50, 50));
    node->setPosition(engine::Vec2(7, 9));
    list->pushBackCustomItem(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(7, 9));
    EXPECT_TRUE(list->getAllItems().back()->isSwallowTouches());

    kx::UIListView::bListViewDefaultNotSwallowTouch = true;
    auto* other = engine::Node::create();
    list->pushBackCustomItem(other);
    kx::UIListView::bListViewDefaultNotSwallowTouch = false;
    EXPECT_FALSE(list->getAllItems().back()->isSwallowTouches());
}

TEST_F(StaticCellsTest, PoolModeDropsTheStaticCellsFromTheElementTree) {
    kx::UIListView* list = makeList();
    ASSERT_NE(find<kx::UIBase>(form, "a"), nullptr);
    list->setUseItemPoolMode(
        true, false, 1, 3,
        [] {
            auto* n = engine::Node::create();
            n->setContentSize(engine::Size(400, 100));
            return n;
        },
        nullptr, 0);
    EXPECT_EQ(find<kx::UIBase>(form, "a"), nullptr);
    EXPECT_EQ(list->getAllItems().size(), 1u);
    harness.step(2);  // the released controls are not looked at again
}

TEST_F(StaticCellsTest, PercentsFollowTheContainer) {
    kx::UIListView* list = makeList();
    for (int i = 0; i < 5; ++i) {
        auto* n = engine::Node::create();
        n->setContentSize(engine::Size(400, 100));
        list->pushBackCustomItem(n);
    }
    list->forceDoLayout();
    // 100 + 120 + 80 + 5 x 100 + 7 margins of 10 = 870 long in a view of 500.
    EXPECT_EQ(list->getListView()->getInnerContainerSize().height, 870);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getCurrentScrollPercent(), 0.f);
    list->jumpToPercent(50);
    EXPECT_FLOAT_EQ(list->getCurrentScrollPercent(), 50.f);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getCurrentScrollPercent(), 100.f);
}

TEST_F(StaticCellsTest, DetectVisibleShowsOnlyCellsOverlappingTheView) {
    kx::UIListView* list = makeList();
    for (int i = 0; i < 10; ++i) {
        auto* n = engine::Node::create();
        n->setContentSize(engine::Size(400, 100));
        list->pushBackCustomItem(n);
    }
    list->forceDoLayout();
    list->doSetAllChildDetectVisble();
    list->jumpToTop();
    harness.step();
    const auto& cells = list->getAllItems();
    // From the top: b [0, 100), c [110, 230), a [240, 320), then rows of 100
    // every 110 from 330; the view shows 0 to 500.
    EXPECT_TRUE(cells[0]->isVisible());
    EXPECT_TRUE(cells[4]->isVisible());   // [440, 540)
    EXPECT_FALSE(cells[5]->isVisible());  // [550, 650)
    list->jumpToBottom();
    harness.step();
    EXPECT_FALSE(cells[0]->isVisible());
    EXPECT_TRUE(cells.back()->isVisible());
}

TEST_F(StaticCellsTest, ItemTasksRunAFewAFrameAndStopWhenTheListLeaves) {
    kx::UIListView* list = makeList();
    int ran = 0, completed = 0;
    for (int i = 0; i < 6; ++i) list->getItemTasks().push_back([&ran] { ++ran; });
    list->setLoadingCompleteCallback([&completed] { ++completed; });
    EXPECT_FALSE(list->isLoadingAllItemComplete());
    harness.step();
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(completed, 0);
    harness.step();
    EXPECT_EQ(ran, 6);
    EXPECT_TRUE(list->isLoadingAllItemComplete());
    EXPECT_EQ(completed, 1);
    harness.step(2);
    EXPECT_EQ(completed, 1);  // once per emptying

    list->getItemTasks().push_back([&ran] { ++ran; });
    list->retain();
    form->removeFromParent();
    EXPECT_TRUE(list->isLoadingAllItemComplete());
    harness.step();
    EXPECT_EQ(ran, 6);
    list->release();
}

TEST_F(StaticCellsTest, AdaptScreenSizeStretchesAlongTheAxisKeepingTheTopEdge) {
    kx::UIListView* list = makeList();
    // A taller phone: 720 x 1560 pixels over the 720-wide design.
    harness.view()->setFrameSize(720, 1560);
    harness.view()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    const engine::Vec2 before = list->getPosition();
    list->adaptScreenSize();
    EXPECT_EQ(list->getEditorRect(), engine::Rect(100, 100, 400, 780));
    EXPECT_EQ(list->getContentSize(), engine::Size(400, 780));
    EXPECT_EQ(list->getPosition(), before - engine::Vec2(0, 140));
    EXPECT_EQ(list->getBasePosition(), list->getPosition());
    EXPECT_EQ(list->getListView()->getContentSize(), engine::Size(400, 780));
    EXPECT_EQ(list->getListView()->getPosition(), engine::Vec2(-200, -390));
    harness.view()->setFrameSize(720, 1280);
    harness.view()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
}

}  // namespace
}  // namespace lists_test
