/*
 * Exercises the scene-graph node on a harness that supplies a director, a running scene on request
 * and frames stepped by hand. The tests build small trees and check ownership, child order,
 * coordinate conversion, cascading colour and opacity, and life-cycle hooks. Nodes from create()
 * belong to the autorelease pool, which a stepped frame drains, so a node that must live through a
 * step needs a parent or an extra retain. A logging subclass writes its hooks into a vector owned
 * by the fixture, so that call order can be compared across a subtree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "support/DirectorHarness.h"

using namespace engine;

namespace {

// Records its life-cycle hooks into a shared log.
class Probe : public Node {
public:
    // The log is borrowed and must outlive the node, since the hooks write to it without a null
    // check.
    static Probe* create(const std::string& name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->setName(name);
        p->_log = log;
        p->autorelease();
        return p;
    }
    // Logging before the base call puts a parent ahead of its children, because the base call is
    // what passes the hook down.
    void onEnter() override {
        _log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back("enterDone " + getName());
        Node::onEnterTransitionDidFinish();
    }
    // Here the base call comes first, so the children have logged by the time this node does.
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        _log->push_back("exitStart " + getName());
    }
    void onExit() override {
        Node::onExit();
        _log->push_back("exit " + getName());
    }
    void cleanup() override {
        _log->push_back("cleanup " + getName());
        Node::cleanup();
    }
    // A subclass giving the virtual another meaning must not confuse the engine.
    bool isRunning() const override { return false; }

private:
    std::vector<std::string>* _log = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the harness's final reset
    testsupport::DirectorHarness harness;
};

TEST_F(NodeTest, ReferenceCountsAcrossReparentingAndDrain) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->retain();
    b->retain();
    a->addChild(child);
    // create() leaves one reference to the pool and addChild() takes another.
    EXPECT_EQ(child->getReferenceCount(), 2u);  // pool + parent
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Without this reference the removal below would drop the last one, the parent's, and destroy
    // the child.
    child->retain();
    child->removeFromParentAndCleanup(false);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    b->addChild(child);
    child->release();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), b);
    a->release();
    b->release();  // frees b and its child without touching freed memory
}

TEST_F(NodeTest, AddChildRefusesBadChildren) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->addChild(nullptr);
    a->addChild(a);
    // Accepting this would close a cycle of two nodes that own each other.
    b->addChild(a);  // an ancestor
    Node* c = Node::create();
    c->addChild(b);  // already has a parent
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    Node* parent = Node::create();
    std::vector<Node*> n;
    const int zs[] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i) {
        n.push_back(Node::create());
        parent->addChild(n.back(), zs[i], i);
    }
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    // Sorted by z this is tag 3 at -1, then 1 and 4 at 0, then 0 and 2 at 1, with equal z in order
    // of arrival.
    EXPECT_EQ(tags, (std::vector<int>{3, 1, 4, 0, 2}));
    // Re-ordering to an equal z makes the node the last among that z.
    n[1]->setLocalZOrder(0);
    n[0]->setLocalZOrder(1);
    parent->sortAllChildren();
    tags.clear();
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{3, 4, 1, 2, 0}));
    EXPECT_EQ(parent->getChildByTag(4), n[4]);
    parent->removeChildByTag(4);
    EXPECT_EQ(parent->getChildByTag(4), nullptr);
}

TEST_F(NodeTest, TransformsRoundTripThroughWorldSpace) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2.f);
    root->setRotation(90.f);  // clockwise
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setScale(0.5f, 3.f);
    child->setRotation(30.f);
    child->setSkewX(10.f);
    root->addChild(child);

    // The child's origin: root maps (10, 0) to 100 + 2 * (0, -10) after the clockwise quarter turn.
    Vec2 anchorWorld = child->convertToWorldSpaceAR(Vec2::ZERO);
    // The root's position is (100, 50), and the offset of 10 along its x axis becomes 20
    // downwards, hence y = 50 - 20 = 30. The child's own scale, rotation and skew do not move its
    // anchor.
    EXPECT_NEAR(anchorWorld.x, 100.f, 1e-3f);
    EXPECT_NEAR(anchorWorld.y, 30.f, 1e-3f);

    const Vec2 points[] = {{0, 0}, {40, 20}, {-7.5f, 13.25f}, {1000, -300}};
    for (const Vec2& p : points) {
        Vec2 w = child->convertToWorldSpace(p);
        Vec2 back = child->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        Vec2 ar = child->convertToNodeSpaceAR(w);
        // The AR variants measure from the anchor, which lies at 0.5 x 40 = 20 and 0.5 x 20 = 10
        // in the child's space.
        EXPECT_NEAR(ar.x, p.x - 20.f, 1e-2f);
        EXPECT_NEAR(ar.y, p.y - 10.f, 1e-2f);
    }
    Vec2 window = child->convertToWindowSpace(Vec2(20, 10));  // the anchor
    EXPECT_NEAR(window.x, 100.f, 1e-3f);
    // Window space counts y from the top, so world y 30 in a 1280 high window becomes 1250.
    EXPECT_NEAR(window.y, 1280.f - 30.f, 1e-3f);
    // The cached transform follows later changes.
    child->setPosition(0, 0);
    Vec2 moved = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(moved.x, 100.f, 1e-3f);
    EXPECT_NEAR(moved.y, 50.f, 1e-3f);
}

TEST_F(NodeTest, IgnoreAnchorAndBoundingBox) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    // The position is where the anchor goes, so the corner is at 200 - 50 = 150 and 300 - 25 =
    // 275. With the anchor ignored, the corner sits on the position itself.
    EXPECT_EQ(n->getBoundingBox(), Rect(150, 275, 100, 50));
    n->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(n->getBoundingBox(), Rect(200, 300, 100, 50));
    n->setIgnoreAnchorPointForPosition(false);
    n->setScale(2.f);
    Rect r = n->getBoundingBox();
    // Scaled by 2 the box is 200 x 100 around x = 200, so it starts at 100.
    EXPECT_NEAR(r.origin.x, 100.f, 1e-3f);
    EXPECT_NEAR(r.size.height, 100.f, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // The two opacities multiply as 128 x 128 / 255 = 64.25, kept as 64. The child's own value
    // stays 128, which is what allows the cascade to be switched off again below.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied on its own: 128 x 255 / 255, 255 x 0 / 255 and 255 x 128 / 255.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // A child added later picks up the cascade.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, EnterParentsFirstExitChildrenFirst) {
    Scene* scene = harness.runScene();
    Probe* a = Probe::create("a", &log);
    Probe* b = Probe::create("b", &log);
    Probe* c = Probe::create("c", &log);
    a->addChild(b);
    b->addChild(c);
    scene->addChild(a);
    // The scene is already running, so addChild() sends both enter passes at once, and the first
    // pass covers the whole subtree before the second begins.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "enter c", "enterDone a", "enterDone b",
                                              "enterDone c"}));
    EXPECT_TRUE(c->isInRunningScene());
    EXPECT_FALSE(c->isRunning());  // the override, untouched by the engine
    log.clear();
    a->removeFromParent();
    // The exit passes run from the leaves up, cleanup from the top down. Each pass ends before the
    // next starts, so no node is cleaned up while another is still leaving.
    EXPECT_EQ(log, (std::vector<std::string>{"exitStart c", "exitStart b", "exitStart a", "exit c", "exit b",
                                              "exit a", "cleanup a", "cleanup b", "cleanup c"}));
    EXPECT_FALSE(b->isInRunningScene());
}

TEST_F(NodeTest, CleanupStopsSchedulesActionsAndListenersOfSubtree) {
    Scene* scene = harness.runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0, events = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(DelayTime::create(10.f));
    auto* l = EventListenerCustom::create("ping", [&](EventCustom*) { ++events; });
    harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, child);
    harness.step(1);
    harness.director()->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    // Keeps the child alive after its parent is gone, so that its counters and schedules can still
    // be queried.
    child->retain();
    parent->removeFromParentAndCleanup(true);
    harness.step(2);
    harness.director()->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    child->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Scene* scene = harness.runScene();
    Node* n = Node::create();
    n->retain();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    harness.step(1);
    n->removeFromParentAndCleanup(false);
    harness.step(3);
    // The three frames spent outside the scene are not made up for later: after re-adding, one
    // frame gives one more tick.
    EXPECT_EQ(ticks, 1);
    scene->addChild(n);
    harness.step(1);
    EXPECT_EQ(ticks, 2);
    n->release();
}

TEST_F(NodeTest, NodeScheduledBeforeEnteringWaitsForTheScene) {
    Node* n = Node::create();
    // The steps below drain the pool while the node has no parent, so this reference is all that
    // keeps it alive.
    n->retain();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    harness.step(2);
    EXPECT_EQ(ticks, 0);
    Scene* scene = harness.runScene();
    scene->addChild(n);
    n->release();
    harness.step(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimerBehind) {
    int ticks = 0;
    Node* n = Node::create();
    // The callback reads the node through a raw pointer, so a timer that outlived its target would
    // use freed memory.
    harness.director()->getScheduler()->schedule(
        [&ticks, n](float) { ticks += n->getTag(); }, n, 0.5f, false, "later");
    harness.step(1);  // the pool drain of this frame destroys the node
    // One second is more than the 0.5 s interval, so a timer still registered would fire here.
    harness.stepSeconds(1.f);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
