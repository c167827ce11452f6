// The element base: the touch cover, the skip-enter set, lookups, eases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/LayerColor.h"
#include "forms/FormFixture.h"
#include "support/InputInjector.h"

using namespace forms_test;
using ::testing::ElementsAre;

// Every test here gets its own director, running scene and empty event list from the fixture,
// while `ui` is the one shared form system, so state set on it has to be undone by the fixture.
class ElementBase : public FormTest {
protected:
    // The covers among the element's children.
    static int coversOf(kx::UIBase* e) {
        // The covers are told apart by z-order alone, so an ordinary child placed on that z-order
        // would be counted too.
        int n = 0;
        for (engine::Node* child : e->getChildren())
            if (child->getLocalZOrder() == kx::UIBase::kCoverLayerZOrder) ++n;
        return n;
    }
};

TEST_F(ElementBase, TheTouchCoverIsLaidOnceAndRemovedOnTheNextRun) {
    kx::UIBase* e = kx::UIBase::create();
    e->setContentSize(engine::Size(100, 50));
    scene->addChild(e);
    EXPECT_TRUE(e->isTouchEnable());
    // Called twice on purpose: if the second call laid another layer, the count below would be 2.
    e->setTouchEnable(false);
    e->setTouchEnable(false);
    EXPECT_EQ(coversOf(e), 1);
    EXPECT_FALSE(e->isTouchEnable());
    ASSERT_NE(e->getCoverLayer(), nullptr);
    EXPECT_EQ(e->getCoverLayer()->getContentSize(), engine::Size(100, 50));
    // Alpha 0 keeps the cover invisible. It is there to catch touches, not to dim the element.
    EXPECT_EQ(e->getCoverLayer()->getDisplayedColor4B().a, 0);

    e->setTouchEnable(true);
    EXPECT_TRUE(e->isTouchEnable());  // at once
    EXPECT_EQ(coversOf(e), 1);        // the layer itself goes on the next run
    harness.step();
    EXPECT_EQ(coversOf(e), 0);

    // Removed with the element's other children: the element forgets it.
    e->setTouchEnable(false);
    // The cover goes out with the other children, without a call to setTouchEnable(true). The
    // element must then report itself touchable again, and the later enable and step must cope
    // with having no layer to remove.
    e->removeAllChildren();
    EXPECT_TRUE(e->isTouchEnable());
    e->setTouchEnable(true);
    harness.step();

    // Freed before the removal runs: the task does nothing.
    kx::UIBase* gone = kx::UIBase::create();
    // The scene is the lasting owner of this element, so removeFromParent leaves only the
    // autorelease pool holding it. The two steps give the pool and the queued removal time to run.
    // There is no expectation at the end: getting through the steps is the check.
    scene->addChild(gone);
    gone->setTouchEnable(false);
    gone->setTouchEnable(true);
    gone->removeFromParent();
    harness.step(2);
}

TEST_F(ElementBase, TheCoverStopsTouchesBelowIt) {
    // A node under the form that takes every touch.
    engine::Node* below = engine::Node::create();
    // This node hangs directly in the scene and not below the UI root, so with scene graph
    // priority a cover on the form is asked before it.
    scene->addChild(below, 1);
    int touches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        // Returning true claims the touch for this listener. The counter therefore rises once per
        // tap that gets this far.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

    kx::UIBase* form = kx::UIBase::create();
    ui->getMainFormLayer()->addChild(form);
    harness.step();
    testsupport::InputInjector::tap(engine::Vec2(360, 640));
    // With no cover laid, the form itself lets the tap through.
    EXPECT_EQ(touches, 1);
    form->setTouchEnable(false);
    harness.step();
    testsupport::InputInjector::tap(engine::Vec2(360, 640));
    // The form was never given a size, yet the cover has to stop a tap at the centre of the 720 x
    // 1280 design (360, 640) and one near its corner. The count stays at 1 after both.
    testsupport::InputInjector::tap(engine::Vec2(10, 10));
    EXPECT_EQ(touches, 1);
    form->setTouchEnable(true);
    // The cover is only removed on the next run, so without this step the tap below would still
    // meet it.
    harness.step();
    testsupport::InputInjector::tap(engine::Vec2(360, 640));
    EXPECT_EQ(touches, 2);
}

TEST_F(ElementBase, SkippedElementsPlayNoEnterNorTheirChildren) {
    FormWriter forms;
    // The tree is f with bt1 and bt2 below it, and tb1 below bt2. Skipping bt2 must therefore
    // silence tb1 as well, while bt1 shows that siblings are unaffected.
    forms.forms.push_back({"f", {element("f", ""), element("bt1", ""), element("bt2", ""), element("tb1", "bt2")}});
    ControlWriter controls;
    controls.forms.push_back({"f", {{"bt1", 1, {}}, {"bt2", 1, {}}, {"tb1", 1, {}}}});
    load(forms, controls);
    // The creator has to be in place before createFormByName, which builds the controls. The form
    // itself has no recording class here, so just the three controls appear in the events.
    recordTypes({1});
    kx::UIBase* form = ui->createFormByName("f", false);
    ASSERT_NE(form, nullptr);
    ui->registerSkipEnterActionElement("f", "bt2");
    EXPECT_TRUE(ui->isElementSkipEnterAction("f", "bt2"));
    // Enter and out skips are separate sets: registering for one must not show up in the other.
    EXPECT_FALSE(ui->isElementSkipOutAction("f", "bt2"));
    events.clear();
    form->runEnterAction();
    // bt2's own record comes from the override; the base did nothing for it
    // or below it.
    EXPECT_THAT(eventsOf("enter:"), ElementsAre("enter:bt1", "enter:bt2"));
    ui->unRegisterSkipEnterActionElement("f", "bt2");
    events.clear();
    form->runEnterAction();
    // With the skip gone the base walks on below bt2, and tb1 is recorded after its parent.
    EXPECT_THAT(eventsOf("enter:"), ElementsAre("enter:bt1", "enter:bt2", "enter:tb1"));
    events.clear();
    form->runOutAction();
    EXPECT_THAT(eventsOf("out:"), ElementsAre("out:bt1", "out:bt2", "out:tb1"));
}

TEST_F(ElementBase, LookupsByNameAndIndex) {
    FormWriter forms;
    forms.forms.push_back({"f", {element("f", ""), element("bt1", ""), element("tb1", "bt1")}});
    ControlWriter controls;
    controls.forms.push_back({"f", {{"bt1", 1, {}}, {"tb1", 1, {}}}});
    load(forms, controls);
    recordTypes({1});
    kx::UIBase* form = ui->createFormByName("f", false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChildByName("f", "f"), form);  // the pair of the form itself
    kx::UIBase* tb1 = form->findChildByName("f", "tb1");
    ASSERT_NE(tb1, nullptr);
    // A lookup starts with the element it is called on, so tb1 finds itself.
    EXPECT_EQ(tb1->findChildByName("f", "tb1"), tb1);
    // A form index of -1 marks an element without a known pair and must never match, whatever the
    // element index.
    EXPECT_EQ(tb1->findChildByIndex(-1, 2), nullptr);
    // tb1 is a grandchild of the form (f, bt1, tb1), so the index search has to go deeper than
    // direct children.
    EXPECT_EQ(form->findChildByIndex(tb1->getFormIndex(), tb1->getElementIndex()), tb1);
    EXPECT_EQ(form->findChildByName("g", "tb1"), nullptr);

    // An unknown pair: no index, and the flags stay as they were.
    kx::UIBase* e = kx::UIBase::create();
    e->setAlignFlags(7);
    // The 7 set before must survive: a failed lookup must not write a default such as -1 over it.
    e->setUIElementName("f", "nobody");
    EXPECT_EQ(e->getFormIndex(), -1);
    EXPECT_EQ(e->getAlignFlags(), 7);

    // Removing a child element by any path keeps the list in step.
    kx::UIBase* bt1 = form->findChildByName("f", "bt1");
    // The child elements are kept in a list beside the engine's own children. Plain removeChild
    // here and removeFromParent below both have to take the entry out of that list.
    bt1->removeChild(tb1);
    EXPECT_TRUE(bt1->getChildElements().empty());
    bt1->removeFromParent();
    EXPECT_TRUE(form->getChildElements().empty());
}

TEST_F(ElementBase, AddElementTakesOnlyParentlessChildren) {
    kx::UIBase* parent = kx::UIBase::create();
    parent->setPosition(100, 100);
    kx::UIBase* child = kx::UIBase::create();
    child->setPosition(150, 120);
    child->setUILocalZOrder(4);
    parent->addElement(child);
    // The child's position is turned into one relative to the parent: 150 - 100 = 50 and 120 - 100
    // = 20. The base position must be set to the same point.
    EXPECT_EQ(child->getPosition(), engine::Vec2(50, 20));
    EXPECT_EQ(child->getBasePosition(), engine::Vec2(50, 20));
    EXPECT_EQ(child->getLocalZOrder(), 4);
    // Three adds that must change nothing: a child already here, a null pointer, and below a child
    // that belongs to another parent. The parent keeps one entry and `other` stays empty.
    parent->addElement(child);
    parent->addElement(nullptr);
    kx::UIBase* other = kx::UIBase::create();
    other->addElement(child);
    EXPECT_EQ(parent->getChildElements().size(), 1u);
    EXPECT_TRUE(other->getChildElements().empty());

    // Fit scales a node to the element's size.
    parent->setContentSize(engine::Size(200, 100));
    engine::Node* picture = engine::Node::create();
    picture->setContentSize(engine::Size(50, 50));
    parent->addChild(picture, 2, true);
    // The axes are scaled separately, 200 / 50 = 4 and 100 / 50 = 2, so the picture's proportions
    // are not kept.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 2.0f);
}

TEST_F(ElementBase, InitCopiesTheTouchGroupMaskAndCascades) {
    ui->touchGroupMask = 6;
    kx::UIBase* e = kx::UIBase::create();
    // Changing the mask after creation shows that the element took a copy: it still has 6, not 1.
    ui->touchGroupMask = 1;
    EXPECT_EQ(e->getTouchGroupBits(), 6);
    EXPECT_TRUE(e->isCascadeColorEnabled());
    EXPECT_TRUE(e->isCascadeOpacityEnabled());
    EXPECT_TRUE(e->getEnableUserTouch());
    EXPECT_FLOAT_EQ(e->getTouchAndHoldTime(), 0.5f);
    EXPECT_EQ(e->getEnterActionId(), -1);
    EXPECT_FALSE(e->isSwallowTouches());  // no listener
}

TEST_F(ElementBase, InScreenWhenTheContentMeetsTheDesignArea) {
    kx::UIBase* e = kx::UIBase::create();
    e->setContentSize(engine::Size(100, 100));
    scene->addChild(e);
    e->setPosition(10, 10);
    EXPECT_TRUE(e->isInScreen());
    // The content is 100 wide, so from x = -200 it ends at -100 at the latest, left of the area.
    // At x = 800 below it lies beyond the right edge at 720, whatever the anchor.
    e->setPosition(-200, 500);
    EXPECT_FALSE(e->isInScreen());
    e->setPosition(800, 500);
    EXPECT_FALSE(e->isInScreen());
}

TEST_F(ElementBase, TheDelegatesAreCalledWithTheElement) {
    kx::UIBase* e = kx::UIBase::create();
    std::vector<std::string> calls;
    // The comparison with `e` puts a "?" in the list if a delegate is handed any other element, so
    // the final check covers both order and argument.
    e->getOnEnterDelegate() += [&](kx::UIBase* who) { calls.push_back(who == e ? "enter" : "?"); };
    e->getOnExitDelegate() += [&](kx::UIBase* who) { calls.push_back(who == e ? "exit" : "?"); };
    e->getOnEnterActionDelegate() += [&](kx::UIBase* who) { calls.push_back(who == e ? "enter action" : "?"); };
    e->getOnOutActionDelegate() += [&](kx::UIBase* who) { calls.push_back(who == e ? "out action" : "?"); };
    // Keeps the element alive after removeFromParent gives up the scene's reference. The release
    // at the end balances it.
    e->retain();
    // The scene is already running, so adding the element enters it at once and "enter" comes
    // first without a step.
    scene->addChild(e);
    e->runEnterAction();
    e->runOutAction();
    e->removeFromParent();
    EXPECT_THAT(calls, ElementsAre("enter", "enter action", "out action", "exit"));
    e->release();
}

TEST(ElementEases, ThirtyEasesMatchTheEnginesCurves) {
    using namespace engine::easing;
    // The position in this array is the ease type, so the order is part of what is checked. Types
    // come in threes of in, out and in-out: type 3 is bounceIn, 4 bounceOut, 5 bounceInOut. The
    // elastic eases also take a period, 0.3.
    const float expected[kx::UIBase::Ease_Count] = {
        backIn(0.5f),        backOut(0.5f),        backInOut(0.5f),        bounceIn(0.5f),      bounceOut(0.5f),
        bounceInOut(0.5f),   circleIn(0.5f),       circleOut(0.5f),        circleInOut(0.5f),   cubicIn(0.5f),
        cubicOut(0.5f),      cubicInOut(0.5f),     elasticIn(0.5f, 0.3f),  elasticOut(0.5f, 0.3f),
        elasticInOut(0.5f, 0.3f), exponentialIn(0.5f), exponentialOut(0.5f), exponentialInOut(0.5f),
        quadraticIn(0.5f),   quadraticOut(0.5f),   quadraticInOut(0.5f),   quarticIn(0.5f),     quarticOut(0.5f),
        quarticInOut(0.5f),  quinticIn(0.5f),      quinticOut(0.5f),       quinticInOut(0.5f),  sineIn(0.5f),
        sineOut(0.5f),       sineInOut(0.5f),
    };
    // This test does not use the form fixture, so it needs a director of its own.
    testsupport::DirectorHarness harness;
    for (int type = 0; type < kx::UIBase::Ease_Count; ++type) {
        auto* inner = engine::DelayTime::create(1);
        // If the type were not handled and the inner action came back as it is, the cast would
        // give null, and the assertion would name the type.
        auto* eased = dynamic_cast<engine::ActionEase*>(kx::UIBase::createUIEaseAction(type, inner));
        ASSERT_NE(eased, nullptr) << type;
        EXPECT_EQ(eased->getInnerAction(), inner);
        EXPECT_FLOAT_EQ(eased->ease(0.5f), expected[type]) << type;
    }
    auto* plain = engine::DelayTime::create(1);
    // 30 is the first number past the last ease and -1 lies before the first. Both hand back the
    // action unwrapped. A null action stays null even for a valid type.
    EXPECT_EQ(kx::UIBase::createUIEaseAction(30, plain), plain);
    EXPECT_EQ(kx::UIBase::createUIEaseAction(-1, plain), plain);
    EXPECT_EQ(kx::UIBase::createUIEaseAction(0, nullptr), nullptr);
}

namespace {

// A widget that reports its touches through the element's callbacks.
class TouchReporter : public kx::CreateSimpleT<TouchReporter, kx::UIBase> {
public:
    // Takes the same way as a real widget: the stored callback goes through callTouchCallback,
    // which adds the element as argument.
    void touchEnded() { callTouchCallback(getTouchEndCallback()); }
};

}  // namespace

TEST_F(ElementBase, EmptyTouchCallbacksAreNeverCalled) {
    TouchReporter* e = TouchReporter::create();
    e->touchEnded();  // nothing set
    int calls = 0;
    e->setTouchEndCallback([&](kx::UIBase* who) {
        EXPECT_EQ(who, e);
        ++calls;
        // Dropping the callback is the last thing done in it, after the captured values were used.
        // The second touchEnded then finds nothing to call, so the count stays at 1.
        e->setTouchEndCallback(nullptr);  // a callback may drop itself
    });
    e->touchEnded();
    e->touchEnded();
    EXPECT_EQ(calls, 1);
    // The hold time is set together with the callback and replaces the default of 0.5.
    e->setTouchAndHoldCallback([](kx::UIBase*) {}, 1.5f);
    EXPECT_FLOAT_EQ(e->getTouchAndHoldTime(), 1.5f);
}
