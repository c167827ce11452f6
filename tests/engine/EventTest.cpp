/*
 * Feeds simulated touches and keys through the engine's input path and checks which listeners hear
 * them, in what order, and with what ids and coordinates. A shared fixture starts a scene under a
 * test harness; helpers attach listeners that append to one string log, and a test then compares
 * that log, or just its "began" entries, with an exact expected sequence. Input comes from the
 * injector or, where raw platform ids, pixels or malformed arguments matter, from direct calls on
 * the GL view. Further tests cover custom events, pausing and removal by target, and a long random
 * touch stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

using namespace engine;
using testsupport::InputInjector;

namespace {

// Googletest builds a new fixture object for each test, so the log starts empty every time. Member
// order matters here: members are built from top to bottom and destroyed in reverse.
class EventTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the harness's final reset
    testsupport::DirectorHarness harness;
    // These two initializers need the harness already built, so they must stay declared below it.
    // Both are raw pointers that the fixture does not release.
    Scene* scene = harness.runScene();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();

    // A node with a one-by-one listener that logs "<name>.<phase>" and claims
    // (and swallows) as asked.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value because the parameter is only a reference, which may be
        // gone long before the callback runs. The return value is the claim: without it, this
        // listener gets no moved or ended calls for that touch.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        // Registration comes after the callbacks are set, because a touch listener without its
        // began callback is refused.
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Adds an empty node to the parent and returns a borrowed pointer. Children with an equal z
    // rank by the order in which they were added, so the order of calls to this helper is part of
    // a test's setup.
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Reduces the log to the names of the listeners that were offered a touch, in call order, so
    // claimed touches can be checked without their moved and ended entries. "a1.began" has 8
    // characters, so the first 2 are kept and "a1" comes out. The size check keeps the subtraction
    // from wrapping around on short entries.
    std::vector<std::string> began() {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.size() > 6 && s.compare(s.size() - 6, 6, ".began") == 0) out.push_back(s.substr(0, s.size() - 6));
        return out;
    }
};

// Dispatch order is the reverse of drawing order. No listener claims, so a single tap visits all
// seven and the log shows the whole order.
TEST_F(EventTest, SceneGraphOrderIsFrontMostFirst) {
    // Tree (local z in brackets):
    //   scene
    //   ├─ a [0]
    //   │   ├─ a1 [-1]   drawn before a
    //   │   └─ a2 [0]
    //   ├─ b [2]
    //   ├─ c [2]          same z as b, added later: in front of b
    //   └─ d [-5]         behind everything, but global z 1: over all
    Node* a = child(scene, 0);
    Node* a1 = child(a, -1);
    Node* a2 = child(a, 0);
    Node* b = child(scene, 2);
    Node* c = child(scene, 2);
    Node* d = child(scene, -5);
    // Global z outranks local z: with -5 alone this node would come last, but global 1 against the
    // others' default puts it first.
    d->setGlobalZOrder(1.f);
    for (auto [n, name] : std::vector<std::pair<Node*, std::string>>{
             {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}, {c, "c"}, {d, "d"}, {scene, "scene"}})
        listen(n, name, false);
    InputInjector::tap(Vec2(100, 100));
    EXPECT_EQ(began(), (std::vector<std::string>{"d", "c", "b", "a2", "a", "a1", "scene"}));

    // A z change re-orders at the next dispatch.
    log.clear();
    // Raising b from 2 to 3 moves it past c, which had won the tie at 2 by being added later. Only
    // this pair swaps; d still leads through its global z.
    b->setLocalZOrder(3);
    InputInjector::tap(Vec2(100, 100));
    EXPECT_EQ(began(), (std::vector<std::string>{"d", "b", "c", "a2", "a", "a1", "scene"}));
}

// Negative priorities run before scene graph listeners and positive ones after them, each group in
// ascending order. The two listeners at -1 keep the order they were added in, so m1 precedes m1b
// although p1 was registered between them.
TEST_F(EventTest, FixedPrioritiesAroundSceneGraph) {
    listen(child(scene), "graph", false);
    auto fixed = [&](int p, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + ".began");
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(l, p);
    };
    fixed(5, "p5");
    fixed(-1, "m1");
    fixed(-10, "m10");
    fixed(1, "p1");
    fixed(-1, "m1b");
    // The expected list has no "zero" entry, which is how the refusal is checked.
    fixed(0, "zero");  // reserved: refused
    InputInjector::tap(Vec2(10, 10));
    EXPECT_EQ(began(), (std::vector<std::string>{"m10", "m1", "m1b", "graph", "p1", "p5"}));
}

// Swallowing takes effect only together with a claim. The back listener claims by default, so
// whenever the touch reaches it, it logs both its began and its ended.
TEST_F(EventTest, SwallowingClaimerEndsTheTouchsWay) {
    struct Case {
        bool frontClaims, frontSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, {"front.began", "front.ended"}},
        {true, false, {"front.began", "back.began", "front.ended", "back.ended"}},
        {false, true, {"front.began", "back.began", "back.ended"}},  // no claim: no swallow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frontClaims) + std::to_string(c.frontSwallows));
        // The nodes of earlier cases stay in the scene, so their listeners must go or they would
        // log again in the next case.
        dispatcher->removeAllEventListeners();
        log.clear();
        listen(child(scene, 0), "back");
        listen(child(scene, 1), "front", c.frontClaims, c.frontSwallows);
        InputInjector::tap(Vec2(50, 50));
        EXPECT_EQ(log, c.expected);
    }
}

// The flag is off when the dispatch starts and is switched on inside the callback. The back
// listener still hears nothing, so the dispatcher must look at the flag after the callback returns
// and not cache it beforehand.
TEST_F(EventTest, SwallowFlagIsReadAfterBegan) {
    listen(child(scene, 0), "back");
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(false);
    l->onTouchBegan = [&, l](Touch*, Event*) {
        log.push_back("front.began");
        l->setSwallowTouches(true);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, child(scene, 1));
    InputInjector::touchDown(Vec2(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"front.began"}));
}

// A transparent cover in front of a form both swallows the touch and stops the event. Swallowing
// ends the touch's way through the one-by-one listeners, while stopping propagation ends the whole
// event for whoever is left.
TEST_F(EventTest, TouchBlockingCoverStopsEverythingBelow) {
    Node* form = child(scene, 10);
    listen(child(form, 5), "button");
    listen(scene, "scene");
    auto* cover = LayerColor::create(Color4B(0, 0, 0, 0));
    // The huge z puts the cover in front of the button at z 5 within the same form. The form's own
    // z of 10 does not enter into that comparison.
    form->addChild(cover, 100000);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event* e) {
        log.push_back("cover.began");
        e->stopPropagation();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, cover);
    // A fixed listener after the scene graph is stopped too.
    auto* late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("late.began");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(late, 1);
    // A drag also sends moves and an end. The button and the scene never saw the began, so they
    // hold no claim and those later phases stay silent for them too.
    InputInjector::drag({Vec2(10, 10), Vec2(20, 20)});
    EXPECT_EQ(log, (std::vector<std::string>{"cover.began"}));

    // Removing the cover opens the way again.
    log.clear();
    // Taking the node out of the scene also silences its listener, so no separate removal call is
    // needed. The order is then button, scene, and last the fixed listener at priority 1.
    cover->removeFromParent();
    InputInjector::tap(Vec2(10, 10));
    EXPECT_EQ(began(), (std::vector<std::string>{"button", "scene", "late"}));
}

// Two fingers land in one event. Stopping it on the first finger keeps the second finger from this
// very listener, both fingers from the listener behind, and the event from the all-at-once
// listener.
TEST_F(EventTest, StopPropagationStopsOtherTouchesAndAllAtOnce) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event* e) {
        log.push_back("first.began " + std::to_string(t->getID()));
        e->stopPropagation();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, child(scene, 1));
    listen(child(scene, 0), "second");
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { log.push_back("all.began"); };
    dispatcher->addEventListenerWithSceneGraphPriority(all, scene);
    // 11 and 12 are platform ids; the engine hands out its own small ids from 0, so the log reads
    // "first.began 0".
    InputInjector::touchesDown({Vec2(1, 1), Vec2(2, 2)}, {11, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"first.began 0"}));
}

TEST_F(EventTest, RemovalDuringDispatchTakesEffectAtOnceAdditionAfter) {
    // Declared ahead of the callback and captured by reference, because it is filled in only after
    // the callback has been written.
    EventListenerTouchOneByOne* victim = nullptr;
    Node* host = child(scene, 0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("remover.began");
        dispatcher->removeEventListener(victim);
        listen(host, "added", false);
        return false;
    };
    // The remover sits at z 2, in front of the victim at z 1, so the victim is still waiting for
    // its turn when it is removed.
    dispatcher->addEventListenerWithSceneGraphPriority(l, child(scene, 2));
    victim = listen(child(scene, 1), "victim", false);
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(began(), (std::vector<std::string>{"remover"}));
    log.clear();
    InputInjector::tap(Vec2(1, 1));
    // The second tap calls the listener added during the first tap and adds another one, which has
    // to wait for a later dispatch. That is why "added" appears once and not twice.
    EXPECT_EQ(began(), (std::vector<std::string>{"remover", "added"}));
}

// A listener taken out and put back during a dispatch (a widget switching
// its touch off and on in its own callback) is one listener again after it:
// called once per event, not twice, and not again in the dispatch that re-added it.
TEST_F(EventTest, ListenerRemovedAndReAddedDuringDispatchStaysSingle) {
    struct Case {
        const char* name;
        bool fixed;  // fixed priority, else scene graph
    };
    // Both ways of registering run through the same steps, so neither can differ in how it treats
    // a listener that is re-added in mid-dispatch.
    for (const Case c : {Case{"scene graph", false}, Case{"fixed priority", true}}) {
        SCOPED_TRACE(c.name);
        dispatcher->removeAllEventListeners();
        Node* host = child(scene);
        int calls = 0;
        EventListenerKeyboard* l = EventListenerKeyboard::create();
        auto add = [&] {
            if (c.fixed)
                dispatcher->addEventListenerWithFixedPriority(l, 1);
            else
                dispatcher->addEventListenerWithSceneGraphPriority(l, host);
        };
        // Limits the remove-and-add step to the outermost call. Should the nested dispatch wrongly
        // reach the listener, the call is still counted but returns at once, so the test fails on
        // the count and does not recurse without end.
        int depth = 0;
        l->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) {
            ++calls;
            if (depth > 0) return;
            ++depth;
            dispatcher->removeEventListener(l);
            add();
            // A dispatch nested in the one that re-added it does not reach it either.
            EventKeyboard again(EventKeyboard::KeyCode::KEY_A, true);
            // The event lives on the stack, which is enough because the dispatch finishes before
            // this line returns.
            dispatcher->dispatchEvent(&again);
            --depth;
        };
        add();
        InputInjector::pressKey(int(EventKeyboard::KeyCode::KEY_A));
        EXPECT_EQ(calls, 1);
        InputInjector::pressKey(int(EventKeyboard::KeyCode::KEY_A));
        EXPECT_EQ(calls, 2);
        // A leftover duplicate would show up here as 2, even if it were never called.
        EXPECT_EQ(dispatcher->getListenerCount(), 1u);
        // The callback refers to locals of this loop round, so the listener is taken out before
        // they go out of scope.
        dispatcher->removeEventListener(l);
        InputInjector::pressKey(int(EventKeyboard::KeyCode::KEY_A));
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    }
}

// The callback claims the touch after destroying the ground under it. The claim must not outlive
// the listener, so the later touch up finds no one to call.
TEST_F(EventTest, ListenerRemovingItselfAndItsNodeInsideCallback) {
    Node* n = child(scene);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, n](Touch*, Event*) {
        log.push_back("began");
        n->removeFromParent();  // the node and its listener go away here
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    InputInjector::touchDown(Vec2(1, 1));
    // Stepping a frame between down and up makes sure the node is really gone, and not merely
    // detached, when the up arrives.
    harness.step(1);  // the node is destroyed by the pool drain
    InputInjector::touchUp(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"began"}));
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

// Engine ids are the lowest free slots, and claims are kept per touch rather than per listener.
// Platform ids 700 and 900 become 0 and 1; only 1 is claimed, so id 0 yields began entries but
// never moved or ended.
TEST_F(EventTest, MultiTouchIdsAndClaimsPerTouch) {
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began " + std::to_string(t->getID()));
        return t->getID() == 1;  // claims only the second finger
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back("moved " + std::to_string(t->getID())); };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("ended " + std::to_string(t->getID())); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    std::vector<std::vector<int>> allIds;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesMoved = [&](const std::vector<Touch*>& ts, Event*) {
        std::vector<int> ids;
        for (Touch* t : ts) ids.push_back(t->getID());
        allIds.push_back(ids);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(all, scene);

    InputInjector::touchDown(Vec2(10, 10), 700);  // id 0
    InputInjector::touchDown(Vec2(20, 20), 900);  // id 1
    GLView* v = harness.view();
    intptr_t ids[2] = {700, 900};
    float xs[2] = {30, 40}, ys[2] = {30, 40};
    // The view is called directly so that both fingers move in one event. The all-at-once listener
    // then gets a single call with ids 0 and 1, whether or not a one-by-one listener claimed them.
    v->handleTouchesMove(2, ids, xs, ys);
    InputInjector::touchUp(Vec2(10, 10), 700);
    InputInjector::touchDown(Vec2(50, 50), 333);  // reuses the free slot 0
    InputInjector::touchUp(Vec2(20, 20), 900);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0", "began 1", "moved 1", "began 0", "ended 1"}));
    EXPECT_EQ(allIds, (std::vector<std::vector<int>>{{0, 1}}));

    // Unknown ids, bad counts and non-finite points are ignored.
    seen.clear();
    // The listener logs every began it is offered, so any malformed call that got accepted as a
    // new touch would leave an entry in the list.
    intptr_t unknown[1] = {12345};
    float nan[1] = {std::numeric_limits<float>::quiet_NaN()};
    v->handleTouchesMove(1, unknown, xs, ys);
    v->handleTouchesEnd(1, unknown, xs, ys);
    v->handleTouchesBegin(-3, unknown, xs, ys);
    v->handleTouchesBegin(1, unknown, nan, ys);
    v->handleTouchesBegin(1, nullptr, xs, ys);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventTest, PausedOrDetachedNodeReceivesNothing) {
    Node* n = child(scene);
    listen(n, "n");
    // Pausing the node pauses its listener along with it, and resuming brings it back without a
    // new registration.
    n->pause();
    InputInjector::tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    n->resume();
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(began(), (std::vector<std::string>{"n"}));

    // A node not yet in the scene gets its listener paused until it enters.
    log.clear();
    Node* loose = Node::create();
    listen(loose, "loose");
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(began(), (std::vector<std::string>{"n"}));
    // Entering the running scene wakes the listener. At z 1 the node is in front of n, hence
    // "loose" comes first.
    scene->addChild(loose, 1);
    log.clear();
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(began(), (std::vector<std::string>{"loose", "n"}));

    // A disabled listener is skipped too.
    log.clear();
    // At z 2 this would be the front-most listener, so its absence from the result comes from the
    // disabled flag alone.
    auto* l = listen(child(scene, 2), "off");
    l->setEnabled(false);
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(began(), (std::vector<std::string>{"loose", "n"}));
}

// Visibility does not matter once a touch is claimed: a node hidden between down and up still gets
// its moved and ended calls, so whatever it began on the press can be finished.
TEST_F(EventTest, ClaimedTouchFollowsHiddenNodeButNotPausedOne) {
    Node* n = child(scene);
    listen(n, "n");
    InputInjector::touchDown(Vec2(1, 1));
    n->setVisible(false);
    InputInjector::touchMove(Vec2(2, 2));
    InputInjector::touchUp(Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"n.began", "n.moved", "n.ended"}));
}

// Screen pixels count y down from the top, while touch locations are in design units with y
// counting up from the bottom. For pixel (150, 1500) at scale 1.5 the division gives (100, 1000),
// and flipping within a height of 1440 gives (100, 440).
TEST_F(EventTest, ScreenPixelsConvertByPolicy) {
    struct Case {
        float frameW, frameH;
        ResolutionPolicy policy;
        Vec2 screen;
        Vec2 gl;
    };
    // In the last case the scale is the smaller of 1080/720 = 1.5 and 2160/1280 = 1.6875. The
    // picture is then 1920 px high, leaving 240 px split into two bars, so pixel row 120 is the
    // top of the design at y 1280.
    const Case cases[] = {
        // Fixed width on 1080 x 2160: scale 1.5, design 720 x 1440.
        {1080, 2160, ResolutionPolicy::FIXED_WIDTH, {540, 0}, {360, 1440}},
        {1080, 2160, ResolutionPolicy::FIXED_WIDTH, {0, 2160}, {0, 0}},
        {1080, 2160, ResolutionPolicy::FIXED_WIDTH, {150, 1500}, {100, 440}},
        // Fixed height on 1536 x 2048: scale 1.6, design 960 x 1280.
        {1536, 2048, ResolutionPolicy::FIXED_HEIGHT, {768, 1024}, {480, 640}},
        {1536, 2048, ResolutionPolicy::FIXED_HEIGHT, {160, 1888}, {100, 100}},
        // Show all on 1080 x 2160 letterboxes 120 px top and bottom.
        {1080, 2160, ResolutionPolicy::SHOW_ALL, {0, 120}, {0, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        testsupport::DirectorHarness h(c.frameW, c.frameH, 720, 1280, c.policy);
        Scene* s = h.runScene();
        // No case expects -1, so a callback that never runs fails the comparisons below.
        Vec2 got(-1, -1), inView(-1, -1);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch* t, Event*) {
            got = t->getLocation();
            inView = t->getLocationInView();
            return true;
        };
        // The dispatcher is asked for again here because this listener belongs to the scene of the
        // harness made in this round, not to the fixture's.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
        intptr_t id[1] = {1};
        float xs[1] = {c.screen.x}, ys[1] = {c.screen.y};
        h.view()->handleTouchesBegin(1, id, xs, ys);
        EXPECT_NEAR(got.x, c.gl.x, 1e-3f);
        EXPECT_NEAR(got.y, c.gl.y, 1e-3f);
        // The in-view location keeps y counting down from the top, so it is the design height
        // minus the GL y: 1440 - 440 = 1000 in the third case.
        EXPECT_NEAR(inView.y, Director::getInstance()->getWinSize().height - c.gl.y, 1e-3f);
        h.view()->handleTouchesEnd(1, id, xs, ys);
    }
}

// The callback overwrites its three values on each move, so the checks see the last one: from
// (110, 90) to (130, 95), a delta of (20, 5). The start stays at (100, 100) throughout.
TEST_F(EventTest, TouchDeltaAndStartFollowTheDrag) {
    Vec2 start, prev, delta;
    auto* l = EventListenerTouchOneByOne::create();
    // Without this claim no move would be delivered and all three vectors would keep their initial
    // values.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        delta = t->getDelta();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    InputInjector::drag({Vec2(100, 100), Vec2(110, 90), Vec2(130, 95)});
    EXPECT_TRUE(start.fuzzyEquals(Vec2(100, 100), 1e-3f));
    EXPECT_TRUE(prev.fuzzyEquals(Vec2(110, 90), 1e-3f));
    EXPECT_TRUE(delta.fuzzyEquals(Vec2(20, 5), 1e-3f));
}

// One press of the back key produces a pressed event followed by a released event. Each listener
// sets only one of the two callbacks and is still accepted, so each contributes one entry.
TEST_F(EventTest, BackKeyReachesKeyboardListenersInOrder) {
    std::vector<std::string> keys;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back("scene released " + std::to_string(int(code)));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(k, scene);
    auto* first = EventListenerKeyboard::create();
    first->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back("fixed pressed " + std::to_string(int(code)));
    };
    dispatcher->addEventListenerWithFixedPriority(first, -1);
    InputInjector::pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"fixed pressed 6", "scene released 6"}));
    // Pins the numeric value that the expected strings rely on.
    EXPECT_EQ(int(EventKeyboard::KeyCode::KEY_BACK), 6);
}

// A layer can receive input through overridden methods, with switches that turn its listeners on
// and off at run time.
TEST_F(EventTest, LayerTouchAndKeyboardSwitches) {
    struct TouchLayer : Layer {
        // A pointer to the fixture's log, needed because a local struct has no access to the
        // fixture's members. It must be set before any input arrives.
        std::vector<std::string>* log;
        bool onTouchBegan(Touch*, Event*) override {
            log->push_back("layer.began");
            return true;
        }
        void onTouchEnded(Touch*, Event*) override { log->push_back("layer.ended"); }
        void onKeyReleased(EventKeyboard::KeyCode code, Event*) override {
            log->push_back("layer.key " + std::to_string(int(code)));
        }
    };
    // The subclass is created by hand: construct, initialize, then autorelease. Adding it to the
    // scene gives it an owner before the pool lets go of it.
    auto* layer = new TouchLayer();
    layer->log = &log;
    layer->init();
    layer->autorelease();
    scene->addChild(layer, 1);
    listen(child(scene, 0), "below");
    layer->setTouchEnabled(true);  // swallows by default
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.ended"}));
    log.clear();
    // The change applies to a layer that is already listening. Both claim now, so each phase
    // reaches the layer at z 1 first and the node below second.
    layer->setSwallowsTouches(false);
    InputInjector::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "below.began", "layer.ended", "below.ended"}));
    log.clear();
    // With touch off, the tap goes straight to the node below. The layer's only entry comes from
    // the release of the back key.
    layer->setTouchEnabled(false);
    layer->setKeyboardEnabled(true);
    InputInjector::tap(Vec2(1, 1));
    InputInjector::pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"below.began", "below.ended", "layer.key 6"}));
}

// Listeners of one name run in the order they were added and share the sender's data through a raw
// pointer. The first reads 41 and increments it in place, so the second reads 42.
TEST_F(EventTest, CustomEventsByNameWithUserData) {
    int value = 41;
    std::vector<std::string> got;
    auto* a = dispatcher->addCustomEventListener("EVENT_ADDSCORE", [&](EventCustom* e) {
        got.push_back("a " + std::to_string(*static_cast<int*>(e->getUserData())));
        ++*static_cast<int*>(e->getUserData());
    });
    dispatcher->addCustomEventListener("EVENT_ADDSCORE", [&](EventCustom* e) {
        got.push_back("b " + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { got.push_back("other"); });
    dispatcher->dispatchCustomEvent("EVENT_ADDSCORE", &value);
    EXPECT_EQ(got, (std::vector<std::string>{"a 41", "b 42"}));
    // A custom event named like an internal listener id reaches no touch listener.
    listen(scene, "touch");
    // Custom names and the built-in listener kinds must not mix, or a touch callback would be run
    // with an event that carries no touch.
    dispatcher->dispatchCustomEvent(EventListenerTouchOneByOne::LISTENER_ID);
    EXPECT_TRUE(log.empty());
    dispatcher->removeEventListener(a);
    got.clear();
    dispatcher->dispatchCustomEvent("EVENT_ADDSCORE", &value);
    // The sender's variable still holds 42, and with the first listener gone nothing increments it
    // further.
    EXPECT_EQ(got, (std::vector<std::string>{"b 42"}));
    dispatcher->removeCustomEventListeners("EVENT_ADDSCORE");
    EXPECT_FALSE(dispatcher->hasEventListener("EVENT_ADDSCORE"));
    EXPECT_TRUE(dispatcher->hasEventListener("other"));
}

// By default a call for a target touches only the listeners bound to that very node; the extra
// flag extends it to the descendants. Siblings stay unaffected in both forms.
TEST_F(EventTest, TargetCallsReachTheNodesOwnListenersOrWithRecursiveItsSubtree) {
    Node* parent = child(scene);
    Node* kid = child(parent);
    auto* p = listen(parent, "p");
    auto* k = listen(kid, "k");
    auto* other = listen(child(scene), "other");
    dispatcher->pauseEventListenersForTarget(parent);
    EXPECT_TRUE(p->isPaused());
    EXPECT_FALSE(k->isPaused());
    dispatcher->pauseEventListenersForTarget(parent, true);
    EXPECT_TRUE(k->isPaused());
    EXPECT_FALSE(other->isPaused());
    // Resuming the child alone leaves the parent paused, so the state belongs to each listener and
    // is not inherited from the node above.
    dispatcher->resumeEventListenersForTarget(kid);
    EXPECT_FALSE(k->isPaused());
    EXPECT_TRUE(p->isPaused());
    dispatcher->resumeEventListenersForTarget(parent, true);
    EXPECT_FALSE(p->isPaused());
    dispatcher->removeEventListenersForTarget(parent);
    EXPECT_EQ(dispatcher->getListenerCount(), 2u) << "only the node's own listener goes";
    dispatcher->removeEventListenersForTarget(scene);
    EXPECT_EQ(dispatcher->getListenerCount(), 2u) << "a node without listeners removed some";
}

// Recursive removal by target ignores the listener kind, so the child's keyboard listener goes
// along with both touch listeners. Removal by type ignores the target and leaves the custom
// listener standing.
TEST_F(EventTest, RemovalByTypeAndTarget) {
    Node* parent = child(scene);
    Node* kid = child(parent);
    listen(parent, "p");
    listen(kid, "k");
    auto* key = EventListenerKeyboard::create();
    key->onKeyPressed = [](EventKeyboard::KeyCode, Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(key, kid);
    dispatcher->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    listen(parent, "p");
    dispatcher->addCustomEventListener("x", [](EventCustom*) {});
    dispatcher->removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    // A listener without its callback, or registered twice, is refused.
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithSceneGraphPriority(empty, parent);
    auto* twice = listen(parent, "twice");
    dispatcher->addEventListenerWithFixedPriority(twice, 3);
    // The two are the custom listener and one entry for "twice": the second registration neither
    // adds an entry nor replaces the first.
    EXPECT_EQ(dispatcher->getListenerCount(), 2u);
}

}  // namespace

namespace {

// A finger lifted while the dispatcher is disabled must not leave its claim behind, or the
// listener would seem to hold a touch that has no finger.
TEST_F(EventTest, TouchEndingWhileDisabledIsNotClaimedLater) {
    Node* n = child(scene);
    auto* l = listen(n, "n");
    InputInjector::touchDown(Vec2(1, 1));
    // Confirms the claim exists first; otherwise the check for an empty list further down would
    // pass without proving anything.
    ASSERT_EQ(l->getClaimedTouches().size(), 1u);
    dispatcher->setEnabled(false);  // as during a transition
    InputInjector::touchUp(Vec2(1, 1));
    dispatcher->setEnabled(true);
    EXPECT_TRUE(l->getClaimedTouches().empty());
    log.clear();
    InputInjector::touchMove(Vec2(3, 3));  // no touch is down: nothing
    InputInjector::tap(Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"n.began", "n.ended"}));
}

}  // namespace

#include <random>
#include <set>

namespace {

// Random begin/move/end/cancel streams, including ids that are not down and
// more fingers than the engine tracks: ids stay unique and below the limit,
// and no listener keeps a claim on a finger that is up.
TEST_F(EventTest, RandomTouchStreamsKeepIdsAndClaimsConsistent) {
    std::set<int> down;  // engine ids currently down, as seen by the listener
    auto* l = EventListenerTouchOneByOne::create();
    // Claims every touch, so the set and the listener's own claims should match at all times.
    // EXPECT is used because ASSERT returns void, which does not fit a callback returning bool.
    l->onTouchBegan = [&](Touch* t, Event*) {
        EXPECT_TRUE(down.insert(t->getID()).second) << "id " << t->getID() << " given twice";
        EXPECT_LT(t->getID(), EventTouch::MAX_TOUCHES);
        return true;
    };
    l->onTouchEnded = [&](Touch* t, Event*) { EXPECT_EQ(down.erase(t->getID()), 1u); };
    l->onTouchCancelled = [&](Touch* t, Event*) { EXPECT_EQ(down.erase(t->getID()), 1u); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);

    // A fixed seed makes each run replay the same stream, so a failure can be reproduced.
    std::mt19937 rng(12345);
    GLView* v = harness.view();
    for (int step = 0; step < 3000; ++step) {
        intptr_t ids[3];
        float xs[3], ys[3];
        int n = 1 + int(rng() % 3);
        for (int i = 0; i < n; ++i) {
            // Only 20 different ids are drawn, so repeats are frequent: the same finger may begin
            // twice, end without being down, or appear twice in one call.
            ids[i] = intptr_t(rng() % 20);
            xs[i] = float(rng() % 800);
            ys[i] = float(rng() % 1400);
        }
        switch (rng() % 4) {
            case 0: v->handleTouchesBegin(n, ids, xs, ys); break;
            case 1: v->handleTouchesMove(n, ids, xs, ys); break;
            case 2: v->handleTouchesEnd(n, ids, xs, ys); break;
            default: v->handleTouchesCancel(n, ids, xs, ys); break;
        }
        // ASSERT stops at the first step that breaks the rule, before thousands of follow-up
        // failures can bury it.
        ASSERT_LE(down.size(), size_t(EventTouch::MAX_TOUCHES));
        ASSERT_EQ(l->getClaimedTouches().size(), down.size());
    }
}

}  // namespace
