/*
 * Checks how the tutorial manager starts, advances, replaces and ends tutorials, and which of
 * these effects wait for the next frame. Tests load wait steps through the fixture, run them by
 * the returned index and move time on with harness.step(). State such as the current step changes
 * at once, while removing a layer, the end callback and queued step changes happen during a later
 * step, so the checks before and after harness.step() must keep their order. A recorder can stand
 * in for the Wait type to show what the manager calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ClippingNode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "teach/TeachFixture.h"

using namespace teach_test;

namespace {

// Records what the manager hands to a step type registered under Wait (2).
struct Recorder {
    std::vector<int> entered;  // step numbers
    int updates = 0;
    int began = 0;
};

// The callbacks keep the bare pointer, so the recorder must live as long as steps of this type can
// run. Claiming the touch by returning true lets the swallowing layer keep it from the probe.
kx::TeachSourceTypeCallBackData recording(Recorder* r) {
    kx::TeachSourceTypeCallBackData d;
    d.onEnter_ = [r](kx::UITeachLayerBase*, int, int step) { r->entered.push_back(step); };
    d.onUpdateCallBack_ = [r](kx::UITeachLayerBase*, int, int, float) { ++r->updates; };
    d.onTouchBeganCallBack_ = [r](kx::UITeachLayerBase*, engine::Touch*, engine::Event*, int, int) {
        ++r->began;
        return true;
    };
    return d;
}

}  // namespace

TEST_F(TeachTest, RunPutsTheLayerOnTheTopLayerAndEntersStepZero) {
    Recorder r;
    // Comes after the fixture has registered the default types, so the recorder answers for type
    // 2, and before the run, so step 0 is recorded.
    teach->registerTeachSourceTypeCallBack(2, recording(&r));
    const int t = load({{waitStep(5), waitStep(5)}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getParent(), ui->getTopLayer());
    EXPECT_EQ(l->getFormName(), "_teach");
    EXPECT_EQ(l->getElementName(), "_teach");
    EXPECT_EQ(teach->getCurrentTeach(), t);
    EXPECT_EQ(teach->getCurrentStep(), 0);
    EXPECT_EQ(r.entered, std::vector<int>{0});
    ASSERT_NE(l->getClippingNode(), nullptr);
    EXPECT_EQ(l->getClippingNode()->getParent(), l);
    EXPECT_TRUE(l->getClippingNode()->isInverted());
    EXPECT_FLOAT_EQ(l->getClippingNode()->getAlphaThreshold(), 0.5f);
    EXPECT_EQ(l->getClippingNode()->getStencil(), l->getStencilNode());
    EXPECT_TRUE(l->isSwallowTouches());

    harness.step(3);
    EXPECT_EQ(r.updates, 3);
    EXPECT_EQ(l->getStepFrames(), 3) << "one frame added after each update";
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(r.began, 1);
    EXPECT_EQ(probeTouches, 0) << "swallowed";
}

TEST_F(TeachTest, NextStepsThenTheEndRemovesTheLayerBeforeTheEndCallback) {
    Recorder r;
    teach->registerTeachSourceTypeCallBack(2, recording(&r));
    const int t = load({{waitStep(5), waitStep(5)}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    // Keeps the layer alive after its removal, so that getParent() can still be asked.
    l->retain();
    harness.step(4);
    teach->runNextTeachData();
    EXPECT_EQ(teach->getCurrentStep(), 1);
    EXPECT_EQ(l->getStepFrames(), 0);
    EXPECT_EQ(r.entered, (std::vector<int>{0, 1}));

    int ended = 0;
    // Starts as true, so the last check passes only if the callback ran and found the layer
    // already detached.
    bool parentedAtEnd = true;
    teach->teachEndCallBack = [&] {
        ++ended;
        parentedAtEnd = l->getParent() != nullptr;
    };
    // Step 1 is the last, so advancing ends the tutorial: the manager forgets it now, but the
    // layer stays until the next step.
    teach->runNextTeachData();
    EXPECT_EQ(teach->getCurrentTeach(), -1);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(l->getParent(), ui->getTopLayer()) << "removed on the next engine-thread run";
    EXPECT_EQ(ended, 0);
    harness.step();
    EXPECT_EQ(l->getParent(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(parentedAtEnd);
    teach->setTeachEnd();  // nothing runs any more
    harness.step();
    EXPECT_EQ(ended, 1);
    l->release();
}

TEST_F(TeachTest, ClearForgetsTheTutorialButLeavesTheLayer) {
    const int t = load({{waitStep(1000)}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    teach->clear();
    EXPECT_EQ(teach->getCurrentTeach(), -1);
    EXPECT_EQ(layer(), nullptr);
    harness.step(2);
    EXPECT_EQ(l->getParent(), ui->getTopLayer());
    // The layer goes on counting frames on its own, even though the manager no longer knows it.
    EXPECT_EQ(l->getStepFrames(), 2);
}

TEST_F(TeachTest, AnIndexOutsideTheTutorialsDoesNothing) {
    load({{waitStep(10)}});
    // Valid indices run from 0 to count - 1, so count itself is the first one refused. It is read
    // after load(), because earlier tests may have left tutorials behind.
    const int count = kx::SingletonT<kx::TeachDataManager>::getInstance()->getTeachDataCount();
    for (const int index : {count, count + 1, -1, -100}) {
        teach->runTeachByIndex(index);
        EXPECT_EQ(teach->getCurrentTeach(), -1) << index;
        EXPECT_TRUE(ui->getTopLayer()->getChildren().empty()) << index;
    }
}

TEST_F(TeachTest, ASecondRunTakesTheFirstLayerAwayWithoutTheEndCallback) {
    const int t = load({{waitStep(1000)}, {waitStep(1000)}});
    int ended = 0;
    teach->teachEndCallBack = [&] { ++ended; };
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* first = layer();
    first->retain();
    teach->runTeachByIndex(t + 1);
    EXPECT_EQ(teach->getCurrentTeach(), t + 1);
    EXPECT_NE(layer(), first);
    // The old layer is hidden at once and detached one step later, so the two layers are not seen
    // together.
    EXPECT_FALSE(first->isVisible());
    harness.step();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(ui->getTopLayer()->getChildren().size(), 1u);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(probeTouches, 0) << "the new layer swallows";
    EXPECT_EQ(ended, 0);
    first->release();
}

TEST_F(TeachTest, AnUnregisteredStepTypeLeavesTheTutorialOnThatStep) {
    // Type 5 is in the file's type table, so the data loads, but it has no callbacks to enter,
    // update or complete the step.
    const int t = load({{{5, {0}}, waitStep(1)}});
    teach->runTeachByIndex(t);
    ASSERT_NE(layer(), nullptr);
    harness.step(100);
    EXPECT_EQ(teach->getCurrentStep(), 0);
    EXPECT_TRUE(layer()->getStencilNode()->getChildren().empty());
    EXPECT_TRUE(layer()->getClippingNode()->getChildren().empty());
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(probeTouches, 1) << "refused by the layer, so the screen gets it";
}

TEST_F(TeachTest, ALayerDestroyedByASceneChangeEndsTheTutorial) {
    const int t = load({{waitStep(1000), waitStep(1000)}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    // Leaves a step change pending while the layer it was queued for is destroyed with the scene;
    // it must not revive the tutorial.
    teach->queueNextTeachData(l, t, 0);
    ui->clearSceneState();
    harness.runScene();  // the old scene and its layers go
    EXPECT_EQ(teach->getCurrentTeach(), -1);
    EXPECT_EQ(layer(), nullptr);
    teach->runNextTeachData();
    teach->setTeachEnd();
    harness.step(2);
    EXPECT_EQ(teach->getCurrentTeach(), -1);
}

TEST_F(TeachTest, AQueuedStepChangeForAnotherStepDoesNothing) {
    const int t = load({{waitStep(1000), waitStep(1000), waitStep(1000)}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    teach->queueNextTeachData(l, t, 0);
    // Both requests name step 0. The first moves the tutorial to step 1, so the second no longer
    // matches and is dropped; otherwise two quick requests would skip a step.
    teach->queueNextTeachData(l, t, 0);
    harness.step();
    EXPECT_EQ(teach->getCurrentStep(), 1);
    // Here the step number matches and the tutorial index does not, which is enough to refuse it.
    teach->queueNextTeachData(l, t + 1, 1);
    harness.step();
    EXPECT_EQ(teach->getCurrentStep(), 1);
}
