// The flow panel: rows, their alignment, growth and deferred removals.
#include <vector>

#include "lists/ListFixture.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIFlowLayoutPanel.h"

namespace lists_test {
namespace {

using engine::Vec2;

kx::UIBase* item(float w, float h) {
    auto* e = kx::UIBase::create();
    e->setContentSize(engine::Size(w, h));
    return e;
}

// A panel 300 x 200 made in code with horizontal spacing 10 and vertical
// spacing 6, laid out as each item is pushed.
class FlowPanelTest : public ListTest {
protected:
    kx::UIFlowLayoutPanel* panel(int horizontal, int itemVertical, int block) {
        auto* p = kx::UIFlowLayoutPanel::create(engine::Size(300, 200), horizontal, itemVertical, block, 10, 6);
        scene->addChild(p);
        return p;
    }
};

TEST_F(FlowPanelTest, ItemsWrapWhenTheNextDoesNotFit) {
    auto* p = panel(1, 1, 1);
    EXPECT_EQ(p->getPosition(), Vec2(150, 100));
    EXPECT_EQ(p->getEditorRect(), engine::Rect(0, 0, 300, 200));
    std::vector<kx::UIBase*> items = {item(100, 40), item(100, 30), item(100, 40), item(50, 20)};
    for (kx::UIBase* i : items) p->pushBack(i);
    // Rows [100, 100] (210 wide, 40 high) and [100, 50] (160 wide, 40 high):
    // the block is 86 high, centred: its top at 43.
    EXPECT_EQ(items[0]->getPosition(), Vec2(-55, 23));
    EXPECT_EQ(items[1]->getPosition(), Vec2(55, 23));
    EXPECT_EQ(items[2]->getPosition(), Vec2(-30, -23));
    EXPECT_EQ(items[3]->getPosition(), Vec2(55, -23));
    EXPECT_EQ(items[3]->getBasePosition(), items[3]->getPosition());
    EXPECT_EQ(items[1]->getAnchorType(), kx::UIBase::Anchor_Center);
}

TEST_F(FlowPanelTest, AlignmentTypesPlaceRowsItemsAndTheBlock) {
    struct Case {
        int horizontal, itemVertical, block;
        Vec2 first, second;  // a 100 x 40 and a 100 x 20 item in one row
    };
    for (const Case& c : {Case{0, 0, 0, Vec2(-100, 80), Vec2(10, 90)},     // left, top, top
                          Case{2, 2, 2, Vec2(-10, -80), Vec2(100, -90)},  // right, bottom, bottom
                          Case{0, 1, 1, Vec2(-100, 0), Vec2(10, 0)}}) {
        auto* p = panel(c.horizontal, c.itemVertical, c.block);
        kx::UIBase* a = item(100, 40);
        kx::UIBase* b = item(100, 20);
        p->pushBack(a);
        p->pushBack(b);
        EXPECT_EQ(a->getPosition(), c.first) << c.horizontal << c.itemVertical << c.block;
        EXPECT_EQ(b->getPosition(), c.second) << c.horizontal << c.itemVertical << c.block;
    }
}

TEST_F(FlowPanelTest, OverWideItemTakesARowAndTheNextStartsAfresh) {
    auto* p = panel(0, 0, 0);
    kx::UIBase* a = item(100, 20);
    kx::UIBase* wide = item(400, 30);
    kx::UIBase* c = item(100, 20);
    for (kx::UIBase* i : {a, wide, c}) p->pushBack(i);
    EXPECT_EQ(a->getPosition(), Vec2(-100, 90));
    EXPECT_EQ(wide->getPosition(), Vec2(50, 100 - 20 - 6 - 15));
    EXPECT_EQ(c->getPosition(), Vec2(-100, 100 - 20 - 6 - 30 - 6 - 10));
}

TEST_F(FlowPanelTest, TallBlockGrowsThePanelAndItNeverShrinks) {
    auto* p = panel(0, 0, 0);
    std::vector<kx::UIBase*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(item(300, 80));
        p->pushBack(items.back());
    }
    // 3 x 80 + 2 x 6.
    EXPECT_EQ(p->getContentSize(), engine::Size(300, 252));
    p->remove(items[2]);
    EXPECT_EQ(p->getContentSize(), engine::Size(300, 252));
}

TEST_F(FlowPanelTest, LastRowOfItemsWithoutHeightIsPlacedToo) {
    auto* p = panel(0, 0, 0);
    kx::UIBase* a = item(200, 40);
    kx::UIBase* flat = item(200, 0);
    flat->setPosition(Vec2(999, 999));
    p->pushBack(a);
    p->pushBack(flat);
    EXPECT_EQ(flat->getPosition(), Vec2(-50, 100 - 40 - 6));
}

TEST_F(FlowPanelTest, RemovalsWaitForTheEngineThreadAndSurviveThePanel) {
    auto* p = panel(0, 0, 0);
    kx::UIBase* a = item(100, 20);
    kx::UIBase* b = item(100, 20);
    kx::UIBase* c = item(100, 20);
    for (kx::UIBase* i : {a, b, c}) p->pushBack(i);
    p->remove(a);
    EXPECT_EQ(a->getParent(), p);  // still there until the queue runs
    EXPECT_EQ(b->getPosition(), Vec2(-100, 90));
    p->remove(5);      // out of range: only a layout
    p->remove(0);      // b, hidden at once
    EXPECT_FALSE(b->isVisible());
    harness.step();
    EXPECT_EQ(p->getChildElements(), std::vector<kx::UIBase*>{c});
    // A removal queued for a panel that is gone does nothing.
    p->removeAll();
    EXPECT_TRUE(p->getItems().empty());
    p->removeFromParent();
    harness.step();
}

TEST_F(FlowPanelTest, FormChildrenFlowInZOrderWhenBuilt) {
    using V = Value;
    control("flow", kx::UIControlType_FlowLayoutPanel, engine::Rect(60, 100, 300, 200),
            {V::int32(-1), V::int32(-1), V::hundredths(10), V::hundredths(0), V::int32(0), V::int32(0)});
    control("x", kx::UIControlType_AniBox, engine::Rect(0, 0, 100, 50), boxValues(3), "flow", 2);
    control("y", kx::UIControlType_AniBox, engine::Rect(0, 0, 100, 50), boxValues(), "flow", 1);
    load();
    kx::UIBase* form = build();
    auto* flow = find<kx::UIFlowLayoutPanel>(form, "flow");
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->getItems().size(), 2u);
    EXPECT_EQ(flow->getItems()[0]->getElementName(), "y");
    EXPECT_EQ(flow->getHorizontalSpacing(), 10);
    // Anchor type 0 for every item; the block's default is centred.
    EXPECT_EQ(flow->getItems()[1]->getAnchorType(), kx::UIBase::Anchor_Center);
    EXPECT_EQ(flow->getItems()[0]->getPosition(), Vec2(-100, 0));
    EXPECT_EQ(flow->getItems()[1]->getPosition(), Vec2(10, 0));
}

}  // namespace
}  // namespace lists_test
