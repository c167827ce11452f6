/*
 * Checks the director's frame loop and its scene switches by stepping frames by hand. Scenes,
 * probes and callbacks write to a shared log, and the tests compare its order with the expected
 * one. A scene handed to the director goes on stage in a later step, not in the call itself, so
 * the tests step before they look. Transitions are timed in frames of 1/60 s, counted from the
 * frame after the one that starts them. The director is a single shared instance, which the loop
 * over interrupted fades resets before each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sched/Scheduler.h"
#include "support/DirectorHarness.h"

using namespace engine;

namespace {

// Logs each hook before passing it on to Scene, so an entry marks the moment the hook begins.
class HookScene : public Scene {
public:
    static HookScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new HookScene();
        s->init();
        s->setName(name);
        // The hooks write through this pointer without a check, so it is set before the scene can
        // reach the director.
        s->_log = log;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        _log->push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(getName() + ".enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _log->push_back(getName() + ".exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        _log->push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        _log->push_back(getName() + ".cleanup");
        Scene::cleanup();
    }

private:
    std::vector<std::string>* _log = nullptr;
};

// Draws by logging, to see where the draw falls in the frame.
class DrawProbe : public Node {
public:
    std::vector<std::string>* log = nullptr;
    void draw(Renderer*, const Mat4&, uint32_t) override { log->push_back("draw"); }
    void update(float) override { log->push_back("update"); }
};

class DirectorTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the harness's final reset
    testsupport::DirectorHarness harness;
    Director* d = Director::getInstance();
};

TEST_F(DirectorTest, FrameRunsInDocumentedOrder) {
    Scene* first = harness.runScene();
    auto* probe = new DrawProbe();
    // Has to be set before the first frame, since the probe's draw and update write through it
    // directly.
    probe->log = &log;
    probe->autorelease();
    first->addChild(probe);
    probe->scheduleUpdate();
    probe->scheduleOnce([&](float) { log.push_back("timer"); }, 0.f, "t");
    probe->runAction(CallFunc::create([&] { log.push_back("action"); }));
    harness.step(1);  // the action starts here; it runs its call in its first step
    // Drops what the first frame logged, the action's entry among it, which is why "action" is
    // missing from the list expected below.
    log.clear();

    Scene* second = Scene::create();
    auto* probe2 = new DrawProbe();
    probe2->log = &log;
    probe2->autorelease();
    second->addChild(probe2);
    // Entering the second scene marks the point in the frame where the switch happens.
    probe2->setOnEnterCallback([&] { log.push_back("switch"); });
    // The switch is asked for in the middle of the scheduler's work. It has to wait until the
    // timers are done and still come before the draw, so the one "draw" in the log is from the new
    // scene's probe.
    probe->scheduleOnce(
        [&](float) {
            log.push_back("timer");
            d->replaceScene(second);
        },
        0.f, "t2");
    d->getScheduler()->performFunctionInEngineThread([&] { log.push_back("queued"); });
    d->addFrameEndListener("test", [&] {
        log.push_back("frameEnd");
        // The pool has not drained yet: an object autoreleased in this frame is alive.
        log.push_back(AutoreleasePool::getInstance()->size() > 0 ? "pool-full" : "pool-empty");
    });
    Node::create();  // something in the pool
    harness.step(1);
    d->removeFrameEndListener("test");
    EXPECT_EQ(log, (std::vector<std::string>{"queued", "update", "timer", "switch", "draw", "frameEnd",
                                              "pool-full"}));
    // The pool is emptied after the frame-end listeners have run, so a listener can still use
    // objects autoreleased in its frame.
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(DirectorTest, ReplaceWithoutTransitionHookOrder) {
    d->runWithScene(HookScene::create("A", &log));
    EXPECT_TRUE(log.empty());  // starts with the next frame
    harness.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.enterDone"}));
    log.clear();
    d->replaceScene(HookScene::create("B", &log));
    harness.step(1);
    // Without a transition the old scene is finished completely, cleanup included, before the new
    // one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.enterDone"}));
    EXPECT_EQ(d->getRunningScene()->getName(), "B");
}

TEST_F(DirectorTest, FadeTransitionHookOrderAndTiming) {
    d->runWithScene(HookScene::create("A", &log));
    harness.step(1);
    log.clear();
    Scene* b = HookScene::create("B", &log);
    auto* fade = TransitionFade::create(0.5f, b, Color3B::WHITE);
    ASSERT_NE(fade, nullptr);
    d->replaceScene(fade);
    harness.step(1);
    // Under a fade both scenes are on stage at once: A has only been told that its exit starts,
    // and B has entered but is not done entering.
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter"}));
    // Events stay off for as long as the fade runs, and are on again once B has taken over.
    EXPECT_FALSE(d->getEventDispatcher()->isEnabled());
    ASSERT_NE(fade->getFadeLayer(), nullptr);
    log.clear();

    harness.step(15);  // 0.25 s: half way, the layer is opaque
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 255);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(d->getRunningScene(), fade);

    harness.step(15);  // the duration is over: the switch happens in this frame
    // 15 + 15 frames are the full 0.5 s; the frame that started the fade did not count. A's
    // cleanup comes last, after B has been told that its entry is done.
    EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.enterDone", "A.cleanup"}));
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(d->getEventDispatcher()->isEnabled());
    log.clear();
    harness.step(2);
    EXPECT_TRUE(log.empty());  // B is not entered twice
}

TEST_F(DirectorTest, PlainTransitionOfADuration) {
    d->runWithScene(HookScene::create("A", &log));
    harness.step(1);
    log.clear();
    Scene* b = HookScene::create("B", &log);
    d->replaceScene(TransitionScene::create(0.1f, b));
    harness.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter"}));
    // Five frames are about 0.083 s, still short of the 0.1 s.
    harness.step(5);
    EXPECT_NE(d->getRunningScene(), b);
    harness.step(1);  // 6 frames = 0.1 s
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(log.back(), "A.cleanup");
    // A transition to the running scene is refused.
    EXPECT_EQ(TransitionScene::create(0.1f, b), nullptr);
}

// A switch asked for while a fade still runs cuts the fade short: its
// outgoing scene ends as at the fade's end, then the incoming one exits in
// turn, and the new scene is entered (it would otherwise never run, and the
// half-entered scene would stay running behind it).
TEST_F(DirectorTest, SwitchDuringATransitionCutsItShort) {
    using Log = std::vector<std::string>;
    // What the end of the fade from A to B logs, the same three entries as for a fade that runs
    // its full time.
    const Log cutFade = {"A.exit", "B.enterDone", "A.cleanup"};
    // Takes the first list by value, so cutFade stays unchanged for the next row.
    auto concat = [](Log a, const Log& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // One way to interrupt the fade from A to B, with the log expected right after it and the log
    // of the second that follows.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>*)> interrupt;
        Log expected;      // from the interruption on, one frame later
        Log later;         // in the following second
        const char* running;  // name of the running scene at the end ("" none)
    };
    const Case cases[] = {
        {"plain replace",
         [this](Log* l) { d->replaceScene(HookScene::create("C", l)); },
         concat(cutFade, {"B.exitStart", "B.exit", "B.cleanup", "C.enter", "C.enterDone"}), {}, "C"},
        {"fade over the fade",
         [this](Log* l) { d->replaceScene(TransitionFade::create(0.5f, HookScene::create("C", l))); },
         concat(cutFade, {"B.exitStart", "C.enter"}), {"B.exit", "C.enterDone", "B.cleanup"}, "C"},
        {"replace in the frame the fade ends, before its own switch",
         [this](Log* l) {
             // Runs before the fade's update in the frame where the fade ends.
             auto* target = new int(0);
             // The int serves only as the key of the scheduled update; its value is never read.
             // Priority -1 puts the callback ahead of the fade's own update, and the frame count
             // lives inside the mutable lambda.
             d->getScheduler()->scheduleUpdate(target, -1, false, [this, l, target, frames = 0](float) mutable {
                 // Calls 1 to 20 return here. Call 21 falls in frame 9 + 21 = 30 of the fade, its
                 // last. That is 20 frames after the first check, so this row expects nothing at
                 // first and everything later.
                 if (++frames < 21) return;  // the fade is 30 frames; 9 have passed
                 d->getScheduler()->unscheduleUpdate(target);
                 // The delete is queued for the next frame, so the key stays allocated while the
                 // scheduler is still busy with this frame's updates.
                 d->getScheduler()->performFunctionInEngineThread([target] { delete target; });
                 d->replaceScene(HookScene::create("C", l));
             });
         },
         {}, concat(cutFade, {"B.exitStart", "B.exit", "B.cleanup", "C.enter", "C.enterDone"}), "C"},
        {"end", [this](Log*) { d->end(); }, concat(cutFade, {"B.exitStart", "B.exit", "B.cleanup"}), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh director; the one before may have left a scene running,
        // and the last one ends it.
        d->reset();
        log.clear();
        d->runWithScene(HookScene::create("A", &log));
        harness.step(1);
        Scene* b = HookScene::create("B", &log);
        d->replaceScene(TransitionFade::create(0.5f, b));
        // The first of the ten frames puts the fade on stage and the other nine advance it, to
        // 0.15 s of 0.5 s.
        harness.step(10);  // a third of the way: B is still hidden
        log.clear();
        c.interrupt(&log);
        harness.step(1);
        EXPECT_EQ(log, c.expected);
        log.clear();
        // One second is longer than the second fade's 0.5 s, so that one has run to its end as
        // well.
        harness.step(60);
        EXPECT_EQ(log, c.later);
        Scene* running = d->getRunningScene();
        // No running scene is read as an empty name, which is what the "end" row expects.
        EXPECT_EQ(running ? running->getName() : std::string(), c.running);
        if (running) {
            EXPECT_TRUE(running->isInRunningScene());
            EXPECT_TRUE(running->isVisible());
            // C was created without children, so a count of 0 shows that no fade has left anything
            // in it.
            EXPECT_EQ(running->getChildrenCount(), 0u);
        }
        EXPECT_TRUE(d->getEventDispatcher()->isEnabled());
    }
    // A fade to the scene the running fade brings in is refused.
    d->reset();
    d->runWithScene(HookScene::create("A", &log));
    harness.step(1);
    Scene* b = HookScene::create("B", &log);
    d->replaceScene(TransitionFade::create(0.5f, b));
    harness.step(2);
    // The running scene is still the fade at this point, so comparing with getRunningScene() alone
    // would not catch this.
    EXPECT_EQ(TransitionFade::create(0.5f, b), nullptr);
}

TEST_F(DirectorTest, StoppedLoopDoesNothingAndEndFinishesAfterFrame) {
    Scene* s = harness.runScene();
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, "t");
    unsigned frames = d->getTotalFrames();
    d->stopAnimation();
    bool ran = false;
    // Queued while the loop stands still. The function must not be lost: it runs in the first
    // frame after startAnimation().
    d->getScheduler()->performFunctionInEngineThread([&] { ran = true; });
    harness.step(3);
    // Steps on a stopped director do not count as frames, and neither timers nor queued functions
    // run in them.
    EXPECT_EQ(d->getTotalFrames(), frames);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(ran);
    d->startAnimation();
    harness.step(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ticks, 1);

    s->setOnExitCallback([&] { log.push_back("exit"); });
    s->scheduleOnce(
        [&](float) {
            // Asks for the end from inside a timer. The callback still runs to its last line, and
            // the scene exits only after that, as the order in the log shows.
            d->end();
            log.push_back("ended-in-frame");
        },
        0.f, "end");
    harness.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ended-in-frame", "exit"}));
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    unsigned after = d->getTotalFrames();
    harness.step(2);
    // An ended director ignores further steps, so the frame count stands still.
    EXPECT_EQ(d->getTotalFrames(), after);
}

TEST_F(DirectorTest, PausedDirectorDrawsButDoesNotSchedule) {
    Scene* s = harness.runScene();
    auto* layer = LayerColor::create(Color4B(255, 0, 0, 255));
    s->addChild(layer);
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, "t");
    d->pause();
    harness.step(2);
    EXPECT_EQ(ticks, 0);
    // Both paused frames drew the layer although no timer ran.
    EXPECT_EQ(layer->getDrawCount(), 2u);
    d->resume();
    harness.step(1);
    EXPECT_EQ(ticks, 1);
    // Three frames have drawn the layer by now, but the renderer holds the commands of the latest
    // frame only.
    ASSERT_EQ(d->getRenderer()->getCommandCount(), 1u);
}

TEST_F(DirectorTest, InvisibleSubtreeAndCameraMaskAreNotDrawn) {
    Scene* s = harness.runScene();
    auto* shown = LayerColor::create(Color4B::WHITE);
    auto* hiddenParent = Node::create();
    auto* underHidden = LayerColor::create(Color4B::WHITE);
    auto* otherCamera = LayerColor::create(Color4B::WHITE);
    // Mask 2 shares no bit with the default camera, so that camera passes this layer over.
    otherCamera->setCameraMask(2);
    hiddenParent->addChild(underHidden);
    hiddenParent->setVisible(false);
    s->addChild(shown);
    s->addChild(hiddenParent);
    s->addChild(otherCamera);
    harness.step(1);
    EXPECT_EQ(shown->getDrawCount(), 1u);
    // The layer itself is visible; its hidden parent alone keeps it from being drawn.
    EXPECT_EQ(underHidden->getDrawCount(), 0u);
    EXPECT_EQ(otherCamera->getDrawCount(), 0u);
}

TEST_F(DirectorTest, DrawOrderFollowsLocalThenGlobalZ) {
    Scene* s = harness.runScene();
    auto* back = LayerColor::create(Color4B::WHITE);
    auto* front = LayerColor::create(Color4B::WHITE);
    auto* global = LayerColor::create(Color4B::WHITE);
    // The layers are added in an order that differs from the expected one, so the order of adding
    // cannot make the test pass.
    s->addChild(front, 5);
    s->addChild(back, -1);
    s->addChild(global, 0);
    global->setGlobalZOrder(10.f);
    harness.step(1);
    std::vector<const void*> owners;
    for (RenderCommand* c : d->getRenderer()->getDrawOrder()) owners.push_back(c->getOwner());
    // Local order puts -1 before 5. The third layer has local order 0 and would fall between them,
    // but its global order of 10 sends it to the end.
    EXPECT_EQ(owners, (std::vector<const void*>{back, front, global}));
}

}  // namespace

#include "engine/scene/Camera.h"

namespace {

TEST_F(DirectorTest, PushedOverSceneKeepsItsSchedulesUntilPopped) {
    Scene* a = harness.runScene();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "t");
    d->pushScene(Scene::create());
    harness.step(3);  // a ticks once before the switch, then is off stage: paused, not cleaned up
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(a->isScheduled("t"));
    d->popScene();
    // The first of the two steps brings the old scene back, and the second lets its timer run
    // again.
    harness.step(2);
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_EQ(ticks, 2);  // resumed in the switch, ticks from the next frame
    d->popScene();        // popping the last scene ends the director
    EXPECT_TRUE(d->isEnded());
}

TEST_F(DirectorTest, ExtraCameraDrawsOnlyItsMaskAfterTheDefault) {
    Scene* s = harness.runScene();
    auto* both = LayerColor::create(Color4B::WHITE);
    // Carries the bits of both cameras, so each of them draws it.
    both->setCameraMask(unsigned(CameraFlag::DEFAULT) | unsigned(CameraFlag::USER1));
    auto* userOnly = LayerColor::create(Color4B::WHITE);
    userOnly->setCameraMask(unsigned(CameraFlag::USER1));
    s->addChild(both);
    s->addChild(userOnly);
    Camera* cam = Camera::create();
    cam->setCameraFlag(CameraFlag::USER1);
    cam->setDepth(1);
    s->addChild(cam);
    harness.step(1);
    // Two draws within one frame, one for each camera; the other layer is seen by the added camera
    // alone.
    EXPECT_EQ(both->getDrawCount(), 2u);
    EXPECT_EQ(userOnly->getDrawCount(), 1u);
    // The visiting camera is set only while a scene is being walked, and is null again after the
    // frame.
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr);
    cam->removeFromParent();
    harness.step(1);
    // With the camera gone, the new frame adds one draw here, from the default camera, and none to
    // the layer that only the removed camera could see.
    EXPECT_EQ(both->getDrawCount(), 3u);
    EXPECT_EQ(userOnly->getDrawCount(), 1u);
}

}  // namespace
