// The shrink group: which children show for the counter, where they go, and
// the toggle that collapses and spreads them.
#include <string>

#include "lists/ListFixture.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIShrinkGroup.h"

namespace lists_test {
namespace {

using engine::Vec2;

// A group 400 x 300 at (100, 100) with children a, b and c (unlock 0, 3, 1;
// order 2, 1, 0) at three places, the check box "toggle" beside it and the
// entry element "entry"; moves last 0.5 s. The counter is the test's.
class ShrinkGroupTest : public ListTest {
protected:
    kx::UIShrinkGroup* make(bool toggleChecked, const std::string& list = "a|0|2|b|3|1|c|1|0") {
        using V = Value;
        control("toggle", kx::UIControlType_CheckBox, engine::Rect(600, 150, 60, 60), checkBoxValues(toggleChecked));
        control("entry", kx::UIControlType_AniBox, engine::Rect(0, 1000, 100, 100), boxValues());
        control("group", kx::UIControlType_ShrinkGroup, engine::Rect(100, 100, 400, 300),
                {V::int32(-1), V::int32(-1), V::string("toggle"), V::string(list), V::int32(-1), V::hundredths(0.5),
                 V::string("entry")});
        control("a", kx::UIControlType_AniBox, engine::Rect(120, 120, 50, 50), boxValues(), "group");
        control("b", kx::UIControlType_AniBox, engine::Rect(220, 120, 50, 50), boxValues(), "group");
        control("c", kx::UIControlType_AniBox, engine::Rect(320, 120, 50, 50), boxValues(), "group");
        load();
        form = build();
        harness.step();  // the deferred set-up
        auto* group = find<kx::UIShrinkGroup>(form, "group");
        if (group) group->setCounter([this] { return counter; });
        a = find<kx::UIBase>(form, "a");
        b = find<kx::UIBase>(form, "b");
        c = find<kx::UIBase>(form, "c");
        return group;
    }
    // Where an element of the form is in the group's space.
    Vec2 inGroup(kx::UIShrinkGroup* group, kx::UIBase* element) {
        return group->convertToNodeSpace(element->getParent()->convertToWorldSpace(element->getPosition()));
    }

    kx::UIBase* form = nullptr;
    kx::UIBase *a = nullptr, *b = nullptr, *c = nullptr;
    int counter = -1;
};

TEST_F(ShrinkGroupTest, CounterShowsChildrenPackedInOrder) {
    kx::UIShrinkGroup* group = make(true);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->isInitialised());
    // The places are the placed positions of c, b, a.
    const Vec2 placeC = c->getBasePosition(), placeB = b->getBasePosition(), placeA = a->getBasePosition();
    EXPECT_EQ(group->getPlaces(), (std::vector<Vec2>{placeC, placeB, placeA}));
    for (kx::UIBase* child : {a, b, c}) EXPECT_FALSE(child->isVisible());

    counter = 1;
    harness.step();
    harness.stepSeconds(1);
    EXPECT_EQ(group->getShownChildren(), (std::vector<kx::UIBase*>{c, a}));
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(c->getPosition(), placeC);
    EXPECT_EQ(a->getPosition(), placeB);

    counter = 3;
    group->update(0);
    // b flies in from the entry point; c stays, a moves on.
    EXPECT_EQ(b->getPosition(), group->getEntryPoint());
    EXPECT_EQ(group->getEntryPoint(), inGroup(group, find<kx::UIBase>(form, "entry")));
    harness.stepSeconds(1);
    EXPECT_EQ(c->getPosition(), placeC);
    EXPECT_EQ(b->getPosition(), placeB);
    EXPECT_EQ(a->getPosition(), placeA);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(ShrinkGroupTest, UncheckedToggleHidesTheFirstChildrenAtItsPosition) {
    kx::UIShrinkGroup* group = make(false);
    ASSERT_TRUE(group->isInitialised());
    counter = 3;
    harness.step();
    for (kx::UIBase* child : {a, b, c}) EXPECT_FALSE(child->isVisible());  // hidden at once
    harness.stepSeconds(1);
    const Vec2 gather = inGroup(group, group->getToggle());
    for (kx::UIBase* child : {a, b, c}) {
        EXPECT_FALSE(child->isVisible());
        EXPECT_EQ(child->getPosition(), gather);
    }
    // Checking the box spreads them again.
    group->getToggle()->setChecked(true);
    EXPECT_FALSE(group->getToggle()->getEnableUserTouch());
    harness.stepSeconds(1);
    EXPECT_TRUE(group->getToggle()->getEnableUserTouch());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getPosition(), group->getPlaces()[2]);
}

TEST_F(ShrinkGroupTest, UnknownChildLeavesTheGroupInert) {
    kx::UIShrinkGroup* group = make(true, "a|0|0|zz|0|1|b|0|2");
    EXPECT_FALSE(group->isInitialised());
    EXPECT_FALSE(a->isVisible());  // found before the unknown name
    EXPECT_TRUE(b->isVisible());
    counter = 5;
    harness.step();
    EXPECT_FALSE(a->isVisible());
    group->getToggle()->setChecked(false);
    harness.stepSeconds(1);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(ShrinkGroupTest, RemovedChildHidesThenLeaves) {
    kx::UIShrinkGroup* group = make(true);
    counter = 3;
    harness.step();
    harness.stepSeconds(1);
    const std::vector<Vec2> places = group->getPlaces();
    group->removeSpecifyChildByName("b");
    group->removeSpecifyChildByName("nobody");
    harness.step();
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(group->getShrinkChildren().size(), 2u);
    EXPECT_EQ(group->getPlaces(), places);
    harness.step();
    EXPECT_EQ(find<kx::UIBase>(form, "b"), nullptr);
    // The next change moves a up to the second place.
    counter = 4;
    harness.step();
    harness.stepSeconds(1);
    EXPECT_EQ(a->getPosition(), places[1]);
}

TEST_F(ShrinkGroupTest, NoCounterNeverShowsAnything) {
    kx::UIShrinkGroup* group = make(true);
    group->setCounter(nullptr);
    harness.step(3);
    for (kx::UIBase* child : {a, b, c}) EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(group->getLastCounterValue(), -1);
}

}  // namespace
}  // namespace lists_test
