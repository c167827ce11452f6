/*
 * Drives drag, wait and dimming steps frame by frame and checks which step is current, which marks
 * remain and which touches reach the screen underneath. Steps are loaded through the fixture,
 * started by index and advanced with the harness. A step change after a touch is queued, so a
 * frame has to run before the current step is read. The table tests end the teaching and run one
 * more frame after each case, so that the next one starts afresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "support/InputInjector.h"
#include "teach/TeachFixture.h"

using namespace teach_test;
using engine::Vec2;
using testsupport::InputInjector;

namespace {

// These points use layout coordinates with y down and go through gl() before they are injected as
// touches.
const Vec2 kSource(150, 1050);  // in (100, 1000, 100, 100)
const Vec2 kTarget(450, 450);   // in (300, 300, 300, 300)
const Vec2 kBetween(250, 800);  // in neither

}  // namespace

// One gesture: press at start, follow the moves, release at the last of them. Step 0 is the drag
// itself and step 1 the wait behind it.
struct DragCase {
    const char* name;
    int onReleaseOnly;
    int lockOutside;
    int countAfter;
    Vec2 start;
    std::vector<Vec2> moves;
    int stepAfterMoves;    // the current step before the release
    int stepAfterRelease;
};

TEST_F(TeachTest, DragCompletesAsItsParametersSay) {
    // The third and fourth cases both cross kBetween, outside the two rectangles. With lockOutside
    // 1 the drag stays at step 0 although it ends on the target; with 0 even a release at kBetween
    // moves on to step 1.
    const DragCase cases[] = {
        {"enters the target", 0, 0, 0, kSource, {kBetween, kTarget}, 1, 1},
        {"only on release", 1, 0, 0, kSource, {kBetween, kTarget}, 0, 1},
        {"leaving both rectangles locks", 1, 1, 0, kSource, {kBetween, kTarget}, 0, 0},
        {"leaving is allowed without the lock", 1, 0, 0, kSource, {kBetween}, 0, 1},
        {"started outside the source", 0, 0, 0, kBetween, {kTarget}, 0, 0},
        {"before its frame count", 0, 0, 1000, kSource, {kTarget}, 0, 0},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        DragStep s;
        s.onReleaseOnly = c.onReleaseOnly;
        s.lockOutside = c.lockOutside;
        s.countAfter = c.countAfter;
        // The wait of 1000 frames stays current for the rest of the case, so a completed drag
        // reads as step 1.
        const int t = load({{s.build(), waitStep(1000)}});
        teach->runTeachByIndex(t);
        kx::UITeachLayerBase* l = layer();
        // Two frames are enough for a countAfter of 0 and far too few for 1000, which is why the
        // last case does not complete.
        harness.step(2);
        InputInjector::touchDown(gl(c.start));
        for (const Vec2& p : c.moves) InputInjector::touchMove(gl(p));
        harness.step();
        EXPECT_EQ(teach->getCurrentStep(), c.stepAfterMoves);
        InputInjector::touchUp(gl(c.moves.back()));
        harness.step();
        EXPECT_EQ(teach->getCurrentStep(), c.stepAfterRelease);
        // The marks go on release even in cases that stay at step 0; only a release before the
        // frame count leaves both spotlights standing.
        if (c.countAfter == 0) {
            EXPECT_TRUE(l->getStencilNode()->getChildren().empty()) << "a release closes the marks";
        } else {
            EXPECT_EQ(l->getStencilNode()->getChildren().size(), 2u);
        }
        teach->setTeachEnd();
        harness.step();
    }
}

TEST_F(TeachTest, DragShowsBothSpotlightsAndSwallowsUntilTheGestureStarts) {
    const int t = load({{DragStep{}.build()}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    ASSERT_NE(l->getStencilNode()->getChildByTag(kx::UITeachLayerBase::kFirstSpotTag), nullptr);
    engine::Node* second = l->getStencilNode()->getChildByTag(kx::UITeachLayerBase::kSecondSpotTag);
    ASSERT_NE(second, nullptr);
    // The centre of the target rectangle (300, 300, 300, 300) is (450, 450), and its y is turned
    // to count upwards.
    EXPECT_EQ(second->getPosition(), Vec2(450, 1280 - 450));
    harness.step();
    InputInjector::touchDown(gl(kBetween));
    EXPECT_EQ(probeTouches, 0) << "a touch outside the source is swallowed";
    // The refused touch is released first, so that the next press begins a new gesture.
    InputInjector::touchUp(gl(kBetween));
    InputInjector::touchDown(gl(kSource));
    EXPECT_EQ(probeTouches, 1) << "the drag itself reaches the screen";
}

TEST_F(TeachTest, WaitMovesOnAtItsFrameAndTheNextStepStartsAtFrameOne) {
    const int t = load({{waitStep(30), waitStep(1000)}});
    teach->runTeachByIndex(t);
    kx::UITeachLayerBase* l = layer();
    // A wait of 30 is still current after 30 frames and gives way on the 31st.
    harness.step(30);
    EXPECT_EQ(teach->getCurrentStep(), 0);
    harness.step();
    EXPECT_EQ(teach->getCurrentStep(), 1);
    EXPECT_EQ(l->getStepFrames(), 1) << "reset inside the update, then the layer adds its frame";
    tap(Vec2(10, 10));
    EXPECT_EQ(probeTouches, 0) << "a wait swallows every touch";
}

TEST_F(TeachTest, TheDimmingLayerActionsRunBeforeTheNextStep) {
    struct Case {
        const char* name;
        std::vector<Writer::Step> steps;
        int framesToMoveOn;  // frames after the start until step `last` is current
        int last;
        bool dimmed;
    };
    // In these steps kind 4 makes the dimming layer and kind 3 only acts on an existing one. The
    // first case needs 3 frames for the wait of 2 and 6 for the delay action, 9 in all. Without
    // the action, or without a layer to run it on, 3 remain.
    const Case cases[] = {
        {"wait with its action after", {dimStep(4, -1), waitStep(2, -1, kDelayAction), waitStep(1000)}, 3 + 6, 2, true},
        {"wait without the action", {dimStep(4, -1), waitStep(2, -1, -1), waitStep(1000)}, 3, 2, true},
        {"wait without a dimming layer", {waitStep(2, -1, kDelayAction), waitStep(1000)}, 3, 1, false},
        {"DimAction without a dimming layer", {dimStep(3, kDelayAction), waitStep(1000)}, 0, 1, false},
        {"DimActionNew makes the layer", {dimStep(4, kDelayAction), waitStep(1000)}, 6, 1, true},
        {"DimAction on it", {dimStep(4, -1), dimStep(3, kDelayAction), waitStep(1000)}, 6, 2, true},
        {"an action that cannot be made", {dimStep(4, kMissingAction), dimStep(3, kMissingAction), waitStep(1000)},
         0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int t = load({c.steps});
        teach->runTeachByIndex(t);
        kx::UITeachLayerBase* l = layer();
        // With 0 the step must already be current when runTeachByIndex returns, so no frame is
        // run.
        if (c.framesToMoveOn > 0) {
            // For 9 the step must still be an earlier one after 8 frames and be reached after 10,
            // so the change may fall on frame 9 or 10.
            harness.step(c.framesToMoveOn - 1);
            EXPECT_LT(teach->getCurrentStep(), c.last);
            harness.step(2);
        }
        EXPECT_EQ(teach->getCurrentStep(), c.last);
        // The dimming layer outlives the step that made it, so it is looked for after the move to
        // the last step.
        EXPECT_EQ(l->getClippingNode()->getChildByTag(kx::UITeachLayerBase::kDimLayerTag) != nullptr, c.dimmed);
        teach->setTeachEnd();
        harness.step();
    }
}
