// Named, plain and special refresh callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "forms/FormFixture.h"

using namespace forms_test;
using ::testing::ElementsAre;

// The callbacks made here do nothing but add their label to `calls`, so the list shows which ran,
// how often and in what order.
class RefreshCallbacks : public FormTest {
protected:
    // An element in the running scene.
    kx::UIBase* owner() {
        // The scene keeps the element alive across steps, and taking it out of the scene counts as
        // leaving a running one.
        kx::UIBase* e = kx::UIBase::create();
        scene->addChild(e);
        return e;
    }
    std::vector<std::string> calls;
    kx::UIManager::RefreshFunction record(const std::string& what) {
        // The label is captured by value, so it stays valid when the callback runs in a later
        // frame.
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(RefreshCallbacks, DeferredFiringsOfANameCallOncePerPass) {
    kx::UIBase* a = owner();
    kx::UIBase* b = owner();
    ui->registerUIRefreshFunctionWithName("X", a, record("a"));
    ui->registerUIRefreshFunctionWithName("X", b, record("b"));
    ui->registerUIRefreshFunctionWithName("Y", a, record("ya"));
    // Three firings before one step must merge into a single pass: after it there is one "a", one
    // "b" and one "ya", three calls in all.
    for (int i = 0; i < 3; ++i) ui->callUIRefreshFunctionsWithName("X", true);
    ui->callUIRefreshFunctionsWithName("Y", true);
    EXPECT_TRUE(calls.empty());
    harness.step();
    ASSERT_EQ(calls.size(), 3u);
    // The two owners of X are counted rather than compared in order, since their order depends on
    // their addresses.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b"), 1);
    EXPECT_EQ(calls.back(), "ya");  // names run in the order first fired
    // Nothing is pending any more, so a further step must not repeat the pass.
    harness.step();
    EXPECT_EQ(calls.size(), 3u);

    // The next firing is a new pass; an immediate one calls at once.
    ui->callUIRefreshFunctionsWithName("X", true);
    harness.step();
    // Two more calls for X, 3 + 2 = 5. The immediate Y below makes it 6 without a step, and the
    // unknown names add nothing.
    EXPECT_EQ(calls.size(), 5u);
    ui->callUIRefreshFunctionsWithName("Y", false);
    EXPECT_EQ(calls.back(), "ya");
    ui->callUIRefreshFunctionsWithName("unknown", false);
    ui->callUIRefreshFunctionsWithName("unknown", true);
    harness.step();
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(RefreshCallbacks, TheTaskLooksTheCallbacksUpWhenItRuns) {
    kx::UIBase* early = owner();
    kx::UIBase* leaving = owner();
    ui->registerUIRefreshFunctionWithName("X", early, record("early"));
    ui->registerUIRefreshFunctionWithName("X", leaving, record("leaving"));
    ui->callUIRefreshFunctionsWithName("X", true);
    // Registered after the firing but before the pass. It is still called, so the pending task can
    // hold only the name and not a list of callbacks.
    kx::UIBase* late = owner();
    ui->registerUIRefreshFunctionWithName("X", late, record("late"));
    leaving->removeFromParent();  // left the scene: its callbacks went with it
    EXPECT_FALSE(ui->hasUIRefreshFunctionWithName("X", leaving));
    harness.step();
    // Sorted because the call order follows the owners' addresses, which differ from run to run.
    std::sort(calls.begin(), calls.end());
    EXPECT_THAT(calls, ElementsAre("early", "late"));
}

TEST_F(RefreshCallbacks, TheFirstRegistrationStaysAndEmptyOnesAreIgnored) {
    kx::UIBase* a = owner();
    ui->registerUIRefreshFunctionWithName("X", a, record("first"));
    // The same name and owner again: the earlier callback is kept. Plain callbacks behave the
    // other way round and are replaced.
    ui->registerUIRefreshFunctionWithName("X", a, record("second"));
    ui->registerUIRefreshFunctionWithName("Z", a, kx::UIManager::RefreshFunction());
    // Without an owner nothing could remove the entry later, so it is not taken in.
    ui->registerUIRefreshFunctionWithName("Z", nullptr, record("nobody"));
    ui->callUIRefreshFunctionsWithName("X", false);
    ui->callUIRefreshFunctionsWithName("Z", false);
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_FALSE(ui->hasUIRefreshFunctionWithName("Z", a));

    ui->registerUIRefreshFunction(a, kx::UIManager::RefreshFunction());
    ui->registerSpecialUIRefreshFunction("f", "e", kx::UIManager::RefreshFunction());
    ui->callUIRefreshFunctions(false);
    ui->callSpecialUIRefreshFunctions("f", "e");
    // Still only the "first" from above: the empty plain and special callbacks were never stored,
    // and firing them has no effect.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RefreshCallbacks, ANewUIRootKeepsNamedCallbacksAndDropsPlainAndSpecialOnes) {
    // This element is never put into a scene, so replacing the scene does not make it leave one.
    // What goes away below is dropped by building the new UI root alone.
    kx::UIBase* a = kx::UIBase::create();
    a->retain();  // lives on past its scene, as a form kept by the game would
    ui->registerUIRefreshFunctionWithName("X", a, record("named"));
    ui->registerUIRefreshFunction(a, record("plain"));
    ui->registerSpecialUIRefreshFunction("f", "e", record("special"));
    newScene();
    ui->callUIRefreshFunctionsWithName("X", false);
    ui->callUIRefreshFunctions(false);
    ui->callSpecialUIRefreshFunctions("f", "e");
    EXPECT_THAT(calls, ElementsAre("named"));
    a->release();
}

TEST_F(RefreshCallbacks, CallbacksThatRemoveThemselvesOrOthers) {
    kx::UIBase* a = owner();
    kx::UIBase* b = owner();
    kx::UIBase* first = a < b ? a : b;  // called first: owners are called in address order
    kx::UIBase* second = a < b ? b : a;
    ui->registerUIRefreshFunctionWithName("X", first, [&] {
        // Removes its own entry and the next one while the call is still going through the owners
        // of X. The walk has to survive both, and `second` must not be called even though it was
        // registered when the call began.
        calls.push_back("first");
        ui->removeUIRefreshByNameFunction(first);
        ui->removeUIRefreshByNameFunction(second);
    });
    ui->registerUIRefreshFunctionWithName("X", second, record("second"));
    ui->callUIRefreshFunctionsWithName("X", false);
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_FALSE(ui->hasUIRefreshFunctionWithName("X", first));

    // Removing the whole name from inside its own pass.
    ui->registerUIRefreshFunctionWithName("Y", first, [&] {
        calls.push_back("y");
        // The string argument selects removal by name, which drops the entries of both owners.
        // "y2" must therefore not run in the pass already under way.
        ui->removeUIRefreshByNameFunction(std::string("Y"));
    });
    ui->registerUIRefreshFunctionWithName("Y", second, record("y2"));
    ui->callUIRefreshFunctionsWithName("Y", true);
    harness.step();
    EXPECT_THAT(calls, ElementsAre("first", "y"));

    // A callback firing its own name deferred gets the next pass.
    int rounds = 0;
    ui->registerUIRefreshFunctionWithName("Z", first, [&] {
        // Each pass raises `rounds` by one and asks for another until it reaches 3. Five steps are
        // more than the three passes need, so an extra pass would show up as well.
        if (++rounds < 3) ui->callUIRefreshFunctionsWithName("Z", true);
    });
    ui->callUIRefreshFunctionsWithName("Z", true);
    harness.step(5);
    EXPECT_EQ(rounds, 3);
}

TEST_F(RefreshCallbacks, AnElementFreedWithoutLeavingASceneTakesItsEntriesAlong) {
    // There is no leaving of a scene to clean up after this one, so its entries have to go when
    // the element is destroyed. Otherwise the calls below would reach a callback whose owner is
    // gone.
    kx::UIBase* never = kx::UIBase::create();  // never in a scene
    ui->registerUIRefreshFunctionWithName("X", never, record("named"));
    ui->registerUIRefreshFunction(never, record("plain"));
    harness.step();  // freed by the pool
    ui->callUIRefreshFunctionsWithName("X", false);
    ui->callUIRefreshFunctions(false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RefreshCallbacks, PlainCallbacksDeferredOncePerPass) {
    kx::UIBase* a = owner();
    kx::UIBase* b = owner();
    ui->registerUIRefreshFunction(a, record("a1"));
    ui->registerUIRefreshFunction(a, record("a"));  // replaces
    ui->registerUIRefreshFunction(b, record("b"));
    ui->callUIRefreshFunctions(true);
    // A second deferred firing before the step joins the first, so there is one "a" and one "b".
    ui->callUIRefreshFunctions(true);
    harness.step();
    std::sort(calls.begin(), calls.end());
    EXPECT_THAT(calls, ElementsAre("a", "b"));
    ui->removeUIRefreshFunction(b);
    ui->callUIRefreshFunctions(true);
    harness.step();
    // With b removed the second pass adds a single call, 2 + 1 = 3.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "a");
}

TEST_F(RefreshCallbacks, SpecialCallbacksByPairOrElement) {
    kx::UIBase* e = kx::UIBase::create();
    // The name pair has to be set before registering by element, since the pair is what the
    // callback is later called by.
    e->setUIElementName("f", "bt1");
    ui->registerSpecialUIRefreshFunction(e, record("by element"));
    ui->callSpecialUIRefreshFunctions("f", "bt1");
    // Registered by pair, it takes the place of the one registered by element: both forms lead to
    // the same entry, and the later one wins.
    ui->registerSpecialUIRefreshFunction("f", "bt1", record("replaced"));
    ui->callSpecialUIRefreshFunctions("f", "bt1");
    ui->removeSpecialUIRefreshFunction("f", "bt1");
    // After the removal this call finds nothing and must leave the list at two entries.
    ui->callSpecialUIRefreshFunctions("f", "bt1");
    EXPECT_THAT(calls, ElementsAre("by element", "replaced"));
}

TEST_F(RefreshCallbacks, ADroppedQueueFreesPendingNames) {
    kx::UIBase* a = kx::UIBase::create();
    a->retain();
    ui->registerUIRefreshFunctionWithName("X", a, record("x"));
    ui->callUIRefreshFunctionsWithName("X", true);
    // Throws away the queued task before it runs. If X were still marked as pending, the next
    // firing would count as a repeat and never be queued.
    engine::Director::getInstance()->getScheduler()->removeAllFunctionsToBePerformedInEngineThread();
    ui->callUIRefreshFunctionsWithName("X", true);
    harness.step();
    // Exactly one call: the dropped firing is lost and the second one queues a task of its own.
    EXPECT_THAT(calls, ElementsAre("x"));
    a->release();
}

TEST_F(RefreshCallbacks, TheScrollCheckFiresTheListViewEvents) {
    kx::UIBase* list = owner();
    ui->registerUIRefreshFunctionWithName("_UIListViewPauseScrollEvent_", list, record("pause"));
    ui->registerUIRefreshFunctionWithName("_UIListViewResumeScrollEvent_", list, record("resume"));
    // Switching the check off fires the pause event and switching it on again fires the resume
    // event. A step follows each change so that a deferred firing has run before the next one.
    ui->setIgnoreScrollCheck(true);
    EXPECT_TRUE(ui->isIgnoreScrollCheck());
    harness.step();
    ui->setIgnoreScrollCheck(false);
    harness.step();
    EXPECT_THAT(calls, ElementsAre("pause", "resume"));
}
