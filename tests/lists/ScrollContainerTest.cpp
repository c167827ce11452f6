// The plain scroll container's lines.
#include <vector>

#include "lists/ListFixture.h"
#include "orvelCore/ui/UIScrollView.h"

namespace lists_test {
namespace {

using engine::Vec2;
using Direction = kx::UIScrollView::Direction;

engine::Node* box(float w, float h) {
    auto* n = engine::Node::create();
    n->setContentSize(engine::Size(w, h));
    return n;
}

class ScrollContainerTest : public ListTest {
protected:
    kx::UIScrollView* make(Direction direction) {
        auto* s = kx::UIScrollView::create(engine::Size(200, 300), direction);
        scene->addChild(s);
        return s;
    }
};

TEST_F(ScrollContainerTest, ConstructionAndForwarders) {
    kx::UIScrollView* s = make(Direction::VERTICAL);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getScrollView()->getContentSize(), engine::Size(200, 300));
    EXPECT_TRUE(s->isInertiaScrollEnabled());
    EXPECT_TRUE(s->isBounceEnabled());
    EXPECT_FALSE(s->isSwallowTouches());
    s->setContentSize(engine::Size(250, 320));
    EXPECT_EQ(s->getScrollView()->getContentSize(), engine::Size(250, 320));
    s->setDirection(Direction::HORIZONTAL);
    EXPECT_EQ(s->getScrollView()->getDirection(), Direction::HORIZONTAL);
}

TEST_F(ScrollContainerTest, VerticalLinesRunUpFromTheBottom) {
    kx::UIScrollView* s = make(Direction::VERTICAL);
    s->spacing = 10;
    std::vector<engine::Node*> nodes = {box(100, 40), box(80, 60.7f), box(120, 50)};
    for (engine::Node* n : nodes) s->addChild(n);
    ASSERT_EQ(s->getAddedChildren(), nodes);
    EXPECT_EQ(nodes[0]->getParent(), s->getScrollView()->getInnerContainer());
    EXPECT_EQ(nodes[0]->getLocalZOrder(), -1);
    // Lines of 40, 60 (60.7 truncated) and 50, half the spacing before each:
    // middles 25, 80, 140; children centred across.
    EXPECT_EQ(nodes[0]->getPosition(), Vec2(50, 5));
    EXPECT_EQ(nodes[1]->getPosition(), Vec2(60, 80 - 30.35f));
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(40, 115));
    // 150 of lines and 20 of spacing: the view's 300 is kept.
    EXPECT_EQ(s->getInnerContainerSize().height, 300);
    for (int i = 0; i < 3; ++i) s->addChild(box(100, 50), 2);
    // 150 + 150 + 6 x 5 + 5.
    EXPECT_EQ(s->getInnerContainerSize().height, 335);

    s->removeChild(nodes[0]);
    EXPECT_FLOAT_EQ(nodes[1]->getPosition().y, 5 - 0.35f);
    s->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(s->getAddedChildren().empty());
    EXPECT_TRUE(s->getScrollView()->getInnerContainer()->getChildren().empty());
}

TEST_F(ScrollContainerTest, AlignmentPlacesALineAcrossTheAxis) {
    struct Case {
        int alignment;
        float first, second;  // x of a 40 wide and a 60 wide child, stacked right to left
    };
    for (const Case& c : {Case{0, 70, 0}, Case{1, 115, 45}, Case{2, 160, 90}, Case{7, -40, -110}}) {
        kx::UIScrollView* s = make(Direction::VERTICAL);
        s->spacing = 10;
        s->itemsPerLine = 2;
        s->alignment = c.alignment;
        engine::Node* a = box(40, 30);
        engine::Node* b = box(60, 20);
        s->addChild(a);
        s->addChild(b);
        EXPECT_EQ(a->getPositionX(), c.first) << "alignment " << c.alignment;
        EXPECT_EQ(b->getPositionX(), c.second) << "alignment " << c.alignment;
        // One line 30 long: both centred on its middle, 20.
        EXPECT_EQ(a->getPositionY(), 5);
        EXPECT_EQ(b->getPositionY(), 10);
    }
}

TEST_F(ScrollContainerTest, HorizontalLinesRunRightFromTheLeftAndNoDirectionPlacesNothing) {
    kx::UIScrollView* s = make(Direction::HORIZONTAL);
    engine::Node* a = box(50, 100);
    engine::Node* b = box(70, 100);
    s->addChild(a);
    s->addChild(b);
    EXPECT_EQ(a->getPosition(), Vec2(0, 100));
    EXPECT_EQ(b->getPosition(), Vec2(50, 100));

    kx::UIScrollView* none = make(Direction::NONE);
    engine::Node* c = box(50, 50);
    c->setPosition(Vec2(3, 4));
    none->addChild(c);
    EXPECT_EQ(c->getPosition(), Vec2(3, 4));
}

}  // namespace
}  // namespace lists_test
