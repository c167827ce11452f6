// The action manager: bookkeeping, and safety when actions change the
// manager or their targets while it steps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProgressProbe.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/DirectorHarness.h"

using namespace engine;

namespace {

// A node that reports its destruction.
class WatchedNode : public Node {
public:
    static WatchedNode* create(bool* destroyed) {
        // The flag is not copied: the node keeps the caller's pointer and writes through it when
        // deleted, so the bool has to live at least as long as the node.
        auto* n = new WatchedNode();
        n->init();
        n->_destroyed = destroyed;
        // The pool now holds the creation reference, so the node needs a parent or a retain() to
        // outlive the next clearing of the pool.
        n->autorelease();
        return n;
    }
    ~WatchedNode() override {
        if (_destroyed) *_destroyed = true;
    }

private:
    bool* _destroyed = nullptr;
};

// Steps a manager of its own by calling update() directly, with no director or scene, so each
// update is exactly one pass with the given dt. Both targets are bare nodes outside any scene.
class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new ActionManager();
        a = Node::create();
        b = Node::create();
        // Without these references the nodes would belong to the pool alone, and clearing it
        // within a test would delete them.
        a->retain();
        b->retain();
    }
    void TearDown() override {
        manager->release();
        a->release();
        b->release();
        // Runs after the releases above, so the pool's references are the last ones the fixture
        // knows of and nothing created here reaches the next test.
        AutoreleasePool::getInstance()->clear();
    }

    // Hands back the same action, so tagging fits inside an addAction() call.
    Action* tagged(Action* action, int tag) {
        action->setTag(tag);
        return action;
    }

    ActionManager* manager = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(Manager, Bookkeeping) {
    // Target a gets tags 1, 2, 2 and b gets tag 2. The duplicate on a tells removing one action
    // from removing all of a tag; the one on b shows that tags are looked up per target.
    manager->addAction(tagged(DelayTime::create(1.f), 1), a, false);
    manager->addAction(tagged(DelayTime::create(1.f), 2), a, false);
    manager->addAction(tagged(DelayTime::create(1.f), 2), a, false);
    manager->addAction(tagged(DelayTime::create(1.f), 2), b, false);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 3u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 4u);
    ASSERT_NE(manager->getActionByTag(2, a), nullptr);
    EXPECT_EQ(manager->getActionByTag(3, a), nullptr);
    EXPECT_EQ(manager->getActionByTag(1, b), nullptr);

    manager->removeActionByTag(2, a);  // the first with that tag only
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 2u);
    manager->removeAllActionsByTag(2, a);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 1u);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(b), 1u);  // other targets untouched
    manager->removeAction(manager->getActionByTag(1, a));
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 0u);
    manager->removeAllActionsFromTarget(b);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);

    // Null and repeated arguments are ignored.
    Action* d = DelayTime::create(1.f);
    manager->addAction(nullptr, a, false);
    manager->addAction(d, nullptr, false);
    manager->addAction(d, a, false);
    manager->addAction(d, a, false);
    // Adding d a second time must not list it twice, or it would be stepped twice per pass.
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 1u);
    manager->removeAction(nullptr);
    manager->removeAllActionsFromTarget(nullptr);
}

TEST_F(Manager, RetainsTargetsAndActionsOnlyWhileRunning) {
    // Counts are compared with a starting value because a already carries references from its
    // creation and from SetUp().
    const unsigned before = a->getReferenceCount();
    Action* d = DelayTime::create(0.2f);
    // The test's own reference keeps d readable after the manager has dropped it.
    d->retain();
    const unsigned actionBefore = d->getReferenceCount();
    manager->addAction(d, a, false);
    EXPECT_EQ(a->getReferenceCount(), before + 1);
    EXPECT_EQ(d->getReferenceCount(), actionBefore + 1);
    // The first update only starts the delay; the next two bring it to 0.1 and 0.2 s. It is
    // therefore done in the third, and that same pass must also give up both references.
    for (int i = 0; i < 3; ++i) manager->update(0.1f);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 0u);
    EXPECT_EQ(a->getReferenceCount(), before);
    EXPECT_EQ(d->getReferenceCount(), actionBefore);
    EXPECT_EQ(d->getTarget(), nullptr);  // stopped when done
    d->release();
}

TEST_F(Manager, PausedTargetsDoNotStep) {
    std::vector<float> log;
    // The last argument adds the target paused, so the probe does not even get its starting step.
    manager->addAction(ProgressProbe::create(1.f, &log), a, true);
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(manager->isTargetPaused(a));
    manager->resumeTarget(a);
    manager->update(0.1f);
    manager->update(0.1f);
    ASSERT_EQ(log.size(), 2u);
    manager->pauseTarget(a);
    manager->update(0.1f);
    EXPECT_EQ(log.size(), 2u);
    std::vector<Node*> paused;
    // Target a was paused just above; resuming it makes both targets running ones when everything
    // is paused, so both belong in the returned list.
    manager->resumeTarget(a);
    manager->addAction(DelayTime::create(1.f), b, false);
    paused = manager->pauseAllRunningActions();
    EXPECT_EQ(paused, (std::vector<Node*>{a, b}));
    manager->resumeTargets(paused);
    manager->update(0.1f);
    // One entry more than before the pause: the probe goes on where it stopped.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Manager, ActionsAddedDuringAPassStartAtTheNextPass) {
    std::vector<float> added;
    manager->addAction(CallFunc::create([&] {
                           manager->addAction(ProgressProbe::create(1.f, &added), a, false);
                           manager->addAction(ProgressProbe::create(1.f, &added), b, false);  // a new target too
                       }),
                       a, false);
    manager->update(0.1f);
    EXPECT_TRUE(added.empty());
    // The call is instant and finished in the pass that ran it, so only the two probes are left.
    EXPECT_EQ(manager->getNumberOfRunningActions(), 2u);
    manager->update(0.1f);
    EXPECT_EQ(added, (std::vector<float>{0.f, 0.f}));  // first step only starts them
    manager->update(0.5f);
    // Two starting entries plus one from each probe in this pass.
    ASSERT_EQ(added.size(), 4u);
    EXPECT_NEAR(added[2], 0.5f, 1e-6);
}

TEST_F(Manager, StopByTagDuringAStep) {
    // The first action removes others by tag while the pass runs: the later
    // one of the same target and one of another target are not stepped.
    std::vector<float> later, other, kept;
    // Added first, so it runs before the actions it removes have had their turn in this pass.
    manager->addAction(CallFunc::create([&] {
                           manager->removeActionByTag(7, a);
                           manager->removeAllActionsByTag(7, b);
                       }),
                       a, false);
    manager->addAction(tagged(ProgressProbe::create(1.f, &later), 7), a, false);
    manager->addAction(ProgressProbe::create(1.f, &kept), a, false);
    manager->addAction(tagged(ProgressProbe::create(1.f, &other), 7), b, false);
    manager->update(0.1f);
    EXPECT_TRUE(later.empty());
    EXPECT_TRUE(other.empty());
    // This action sits right behind the removed one. Losing an entry ahead of it must not make the
    // pass skip it or step it twice.
    EXPECT_EQ(kept.size(), 1u);
    // The call has finished and the tagged probe is gone, which leaves the untagged probe.
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), 1u);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(b), 0u);
    EXPECT_EQ(manager->getActionByTag(7, a), nullptr);
}

TEST_F(Manager, AnActionRemovingItselfOrEverything) {
    struct Case {
        const char* name;
        std::function<void(Action* self)> remove;
        // Removing only itself leaves 1, the probe added beside the sequence; the other two cases
        // take the probe as well.
        std::size_t left;  // actions of the target left running
    };
    const Case cases[] = {
        {"itself", [&](Action* self) { manager->removeAction(self); }, 1},
        {"its target's actions", [&](Action*) { manager->removeAllActionsFromTarget(a); }, 0},
        {"every action", [&](Action*) { manager->removeAllActions(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int after = 0;
        std::vector<float> later;
        // Declared before it is assigned because the call inside the sequence captures it by
        // reference and reads it only when it fires.
        Sequence* seq = nullptr;
        seq = Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { c.remove(seq); }),
                                DelayTime::create(0.1f), CallFunc::create([&] { ++after; })});
        manager->addAction(seq, a, false);
        manager->addAction(ProgressProbe::create(1.f, &later), a, false);
        // Update 1 starts the sequence and update 2 reaches 0.1 s, where the removal happens. The
        // second call would be due in update 3, so five updates would expose a sequence that kept
        // running. The 1 s probe is only at 0.4 s by then.
        for (int i = 0; i < 5; ++i) manager->update(0.1f);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(a), c.left);
        manager->removeAllActions();
        // Drops this case's actions before the next case builds its own.
        AutoreleasePool::getInstance()->clear();
    }
}

TEST(ManagerWithDirector, AnActionRemovingItsOwnTarget) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    bool destroyed = false;
    int ranAfter = 0;
    WatchedNode* child = WatchedNode::create(&destroyed);
    // From here the scene holds the child, so leaving the scene can lead to its deletion.
    scene->addChild(child);
    std::vector<float> sibling;
    // With frames of 0.02 s the 0.05 s delay is passed in the fourth: 0, 0.02, 0.04, 0.06. The
    // removal and the call after it both fall into that step.
    child->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(),
                                       CallFuncN::create([&](Node* n) { ranAfter += n == child; })}));
    child->runAction(ProgressProbe::create(1.f, &sibling));
    ActionManager* manager = harness.director()->getActionManager();
    harness.step(5, 0.02f);
    // Removed with clean-up: its actions stop, it leaves the scene and, once
    // the manager and the frame let it go, it is deleted.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ranAfter, 1);  // the sequence goes on within that step; the node is still alive
    // Five frames would give five entries if the probe had outlived the removal.
    EXPECT_LT(sibling.size(), 5u);
}

TEST(ManagerWithDirector, AnActionRemovingAnotherTarget) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    bool destroyed = false;
    WatchedNode* victim = WatchedNode::create(&destroyed);
    Node* killer = Node::create();
    scene->addChild(killer);  // first in the manager's order
    scene->addChild(victim);
    std::vector<float> victimLog;
    // The killer's action is added first and is stepped first. Frame 1 starts both actions; frame
    // 2 reaches 0.02 s and removes the victim before its probe gets a second step.
    killer->runAction(Sequence::create({DelayTime::create(0.02f), CallFunc::create([&] { victim->removeFromParent(); })}));
    victim->runAction(ProgressProbe::create(1.f, &victimLog));
    harness.step(3, 0.02f);
    EXPECT_TRUE(destroyed);
    // The victim's action ran in the frames before, not in the frame it went.
    EXPECT_EQ(victimLog.size(), 1u);
}

TEST(ManagerWithDirector, DelayAndCallThroughTheDirector) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    // The counter lives outside the loop so the call can read the current frame through its
    // reference; -1 would mean the call never fired.
    int frame = 0, firedAt = -1;
    scene->runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { firedAt = frame; })}));
    // Runs well past the expected frame: a second firing would overwrite firedAt with a later
    // number.
    for (frame = 1; frame <= 10; ++frame) harness.step(1, 0.1f);
    // Frame 1 starts the sequence; 0.3 s have passed after frame 4.
    EXPECT_EQ(firedAt, 4);
}

}  // namespace
