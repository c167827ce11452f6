// The game's skeleton node: creation by name or animation id, animations,
// skins, deferred and immediate listeners guarded by the node's life, and
// nodes hung on slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "datawriter/SceneConfigWriter.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/Spine.h"
#include "spine/Animation.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/TrackEntry.h"

using kx::Spine;

namespace {

// These tests drive a skeleton node frame by frame and watch what its listeners, tracks and slots
// report. A test usually gets a node from hero(), starts an animation on a track, steps the
// harness and compares counters or lists filled by callbacks. Timing carries most of the meaning:
// wave lasts 0.5 seconds and idle 1.0, so the stepped seconds decide how many completions fall
// inside a test. Immediate callbacks run during the update, while deferred ones wait for a
// following frame, and several tests remove or change the node between the two.
class SpineTest : public skeleton_test::SkeletonTest {
protected:
    // Parenting the node to the scene is what keeps it alive and stepped after creation. A gtest
    // ASSERT can't be used in a function that returns a value, so a failed creation is recorded
    // here and null goes back; each caller asserts on the result before using it.
    Spine* hero() {
        Spine* node = Spine::create("hero", "");
        EXPECT_NE(node, nullptr);
        if (node) scene->addChild(node);
        return node;
    }
};

}  // namespace

TEST_F(SpineTest, CreatedBySkeletonNameInItsSetUpPose) {
    EXPECT_EQ(Spine::create("nobody", ""), nullptr);
    // This has to come before hero() loads the skeleton, because after that the same call
    // succeeds, as the end of this block shows.
    EXPECT_EQ(Spine::create("hero", "missing"), nullptr);  // not cached yet, and that atlas is not there
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getSkeletonAnimation(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getSkeletonAnimation()->getParent(), node);
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_TRUE(node->isCascadeColorEnabled());
    EXPECT_EQ(node->getSkeletonAnimation()->getCurrent(0), nullptr);
    // A null entry stands for the current animation. Nothing plays yet, so the name is empty;
    // after wave starts on track 0 the same call gives "wave".
    EXPECT_EQ(node->getAnimationName(nullptr), "");
    EXPECT_EQ(node->getAnimationsCount(), 2);
    // Once loaded, the cache answers by skeleton name whatever the atlas name.
    EXPECT_NE(Spine::create("hero", "missing"), nullptr);

    // An unknown animation is reported by a null entry and a log line, and asking for its duration
    // gives 0 instead of failing.
    EXPECT_EQ(node->setAnimation(0, "run", true), nullptr);
    EXPECT_TRUE(log.contains("Spine: Animation not found: run"));
    spine::TrackEntry* wave = node->setAnimation(0, "wave", false);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(node->getAnimationName(nullptr), "wave");
    EXPECT_EQ(node->getAnimationName(wave), "wave");
    EXPECT_FLOAT_EQ(node->getAnimationDuration(wave), 0.5f);
    EXPECT_FLOAT_EQ(node->getAnimationDuration("idle"), 1.0f);
    EXPECT_FLOAT_EQ(node->getAnimationDuration("run"), 0.0f);
    // Idle goes on track 1, so wave keeps track 0. Its mark event sits at 0.5 seconds, and an
    // event name that is not found gives time 0.
    spine::TrackEntry* idle = node->setAnimation(1, "idle", true);
    EXPECT_FLOAT_EQ(node->getEventTime(idle, "mark"), 0.5f);
    EXPECT_FLOAT_EQ(node->getEventTime(idle, "nope"), 0.0f);
    EXPECT_EQ(node->findSoundEvent(idle), node->findSoundEvent(idle, "boom"));
    EXPECT_EQ(node->findSoundEventData(), node->findEventData("boom"));
}

// A failed setSkin is tried twice, from the set-up pose and with gold on, since it must neither
// swap attachments nor drop the skin already worn. The attachment pointer of the back slot shows
// whether a skin took effect.
TEST_F(SpineTest, SkinsThatDoNotExistChangeNothing) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    spine::Slot* back = node->findSlot("back");
    spine::Attachment* setUp = back->getAttachment();
    EXPECT_FALSE(node->setSkin("red"));
    EXPECT_EQ(back->getAttachment(), setUp);
    EXPECT_TRUE(node->setSkin("gold"));
    EXPECT_NE(back->getAttachment(), setUp);
    EXPECT_EQ(node->findSkin("gold"), node->getSkeleton()->getSkin());
    EXPECT_FALSE(node->setSkin("red"));
    EXPECT_EQ(node->getSkeleton()->getSkin()->getName(), "gold");
}

TEST_F(SpineTest, DeferredCompletionOncePerLoopAndImmediateInsideTheUpdate) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    int deferred = 0, immediate = 0;
    std::vector<int> deferredSeenByImmediate;
    // The second function runs inside the update and the first a frame later. Recording the
    // deferred count from within the immediate call fixes their order: at the third loop both
    // earlier deferred calls have run but its own has not, which gives 0, 1, 2.
    node->setCompleteListener([&](spine::TrackEntry*) { ++deferred; },
                              [&](spine::TrackEntry* entry) {
                                  ++immediate;
                                  deferredSeenByImmediate.push_back(deferred);
                                  EXPECT_EQ(entry, node->getSkeletonAnimation()->getCurrent(0));  // the live entry
                              });
    node->setAnimation(0, "wave", true);
    // Stepping stops on the very frame of the first completion, so the next check can see the
    // deferred call still waiting. The limit of 60 frames ends the loop if no completion ever
    // comes.
    for (int frame = 0; frame < 60 && immediate == 0; ++frame) harness.step();
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(deferred, 0);  // queued for the next frame
    harness.step();
    EXPECT_EQ(deferred, 1);
    // The track stands just past 0.5 seconds, so 1.1 more pass the loop ends at 1.0 and 1.5 and
    // leave frames over for the last deferred call.
    harness.stepSeconds(1.1f);  // two more loops
    EXPECT_EQ(immediate, 3);
    EXPECT_EQ(deferred, 3);
    EXPECT_EQ(deferredSeenByImmediate, (std::vector<int>{0, 1, 2}));

    // The present loop becomes the last.
    harness.stepSeconds(0.2f);
    // The track is at about 1.8 seconds, inside its fourth loop. That loop still completes at 2.0,
    // and the rest of the 1.5 seconds adds nothing, where an unbroken track would have completed
    // about three times.
    node->breakTrack(0);
    harness.stepSeconds(1.5f);
    EXPECT_EQ(immediate, 4);
    EXPECT_EQ(deferred, 4);
    node->breakTrack(3);  // an empty track: nothing
}

// The immediate listener replaces wave with idle on the same track before the deferred call runs.
// The deferred call must still see wave, track 2 and no loop, so it is handed an object other than
// the live entry. The kept pointer is only compared afterwards, never read through.
TEST_F(SpineTest, DeferredCallsGetASnapshotOfTheEntryAtTheEvent) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    std::vector<std::string> names;
    std::vector<int> tracks;
    std::vector<bool> loops;
    std::vector<spine::TrackEntry*> given;
    node->setCompleteListener(
        [&](spine::TrackEntry* entry) {
            names.push_back(entry->getAnimation()->getName());
            tracks.push_back(entry->getTrackIndex());
            loops.push_back(entry->getLoop());
            given.push_back(entry);
        },
        // The runtime entry is reused at once: another animation replaces it.
        [&](spine::TrackEntry*) { node->setAnimation(2, "idle", true); });
    spine::TrackEntry* wave = node->setAnimation(2, "wave", false);
    // Wave completes at 0.5 seconds, and the remaining 0.1 is enough for the deferred call but far
    // too short for idle to complete and add a second name.
    harness.stepSeconds(0.6f);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "wave");
    EXPECT_EQ(tracks[0], 2);
    EXPECT_FALSE(loops[0]);
    EXPECT_NE(given[0], wave);
    EXPECT_EQ(node->getAnimationName(node->getSkeletonAnimation()->getCurrent(2)), "idle");
}

// The immediate callback removes the node at the first loop end, at 0.5 seconds. The 1.2 seconds
// would hold a second completion at 1.0, so a count of 1 shows that updating stopped too. The node
// pointer must not be used after the removal.
TEST_F(SpineTest, DeferredCallsDoNothingOnceTheNodeIsGone) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    int deferred = 0, immediate = 0;
    node->setCompleteListener([&](spine::TrackEntry*) { ++deferred; },
                              [&](spine::TrackEntry*) {
                                  ++immediate;
                                  node->removeFromParent();  // its last holder lets go
                              });
    node->setAnimation(0, "wave", true);
    harness.stepSeconds(1.2f);
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(deferred, 0);
}

TEST_F(SpineTest, AnEmptyDeferredFunctionClearsTheListener) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    int deferred = 0, immediate = 0, replaced = 0;
    node->setCompleteListener([&](spine::TrackEntry*) { ++replaced; }, nullptr);
    node->setCompleteListener([&](spine::TrackEntry*) { ++deferred; }, [&](spine::TrackEntry*) { ++immediate; });
    node->setAnimation(0, "wave", true);
    harness.stepSeconds(0.55f);
    EXPECT_EQ(replaced, 0);  // replaced, never stacked
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(deferred, 1);
    // With no deferred function the immediate one is not installed either. The next second passes
    // the loop ends at 1.0 and 1.5, and both counters stay at 1.
    node->setCompleteListener(nullptr, [&](spine::TrackEntry*) { ++immediate; });
    harness.stepSeconds(1.0f);
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(deferred, 1);
}

TEST_F(SpineTest, OtherListenersAreDeferredAndGuardedAlike) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    std::vector<std::string> seen;
    node->setStartListener([&](spine::TrackEntry* e) { seen.push_back("start " + e->getAnimation()->getName()); });
    node->setEndListener([&](spine::TrackEntry* e) { seen.push_back("end " + e->getAnimation()->getName()); });
    node->setEventListener([&](spine::TrackEntry*, spine::Event* e) { seen.push_back("event " + e->getData().getName()); });
    spine::TrackEntry* idle = node->setAnimation(0, "idle", false);
    // This listener is tied to one entry rather than to the node, so it needs the pointer that
    // setAnimation returned.
    node->setTrackCompleteListener(idle, [&](spine::TrackEntry* e) { seen.push_back("done " + e->getAnimation()->getName()); });
    EXPECT_TRUE(seen.empty());  // the start is queued
    harness.step();
    EXPECT_EQ(seen, std::vector<std::string>{"start idle"});
    // Idle passes its mark at 0.5 and completes at 1.0. No end is reported, because a finished
    // entry stays on its track until something replaces it.
    harness.stepSeconds(1.1f);
    // The sound events never reach the event listener.
    EXPECT_EQ(seen, (std::vector<std::string>{"start idle", "event mark", "done idle"}));

    seen.clear();
    node->setEventListener(nullptr);
    std::vector<std::string> names;
    node->setEventNameListener([&](spine::TrackEntry*, const std::string& name) { names.push_back(name); });
    node->setAnimation(0, "idle", false);
    // 0.7 seconds reach the mark at 0.5 but not the completion at 1.0. The start and end listeners
    // set earlier are still in place and go on filling the first list.
    harness.stepSeconds(0.7f);
    EXPECT_EQ(names, std::vector<std::string>{"mark"});
    // The new entry starts at once, the one it replaced ends at the next update.
    EXPECT_EQ(seen, (std::vector<std::string>{"start idle", "end idle"}));

    // Queued calls of a node that is gone do nothing.
    seen.clear();
    node->setAnimation(0, "wave", false);  // queues the end of idle and the start of wave
    node->removeFromParent();
    harness.step(2);
    EXPECT_TRUE(seen.empty());
}

// Wave completes at 0.5 seconds, within the 0.7 stepped, so both its start and its completion had
// the chance to call something. Setting null removes a listener, and a null entry is accepted and
// ignored.
TEST_F(SpineTest, ClearedListenersAndTrackListenersThatDoNothing) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    int calls = 0;
    node->setStartListener([&](spine::TrackEntry*) { ++calls; });
    node->setStartListener(nullptr);
    spine::TrackEntry* wave = node->setAnimation(0, "wave", false);
    node->setTrackCompleteListener(wave, [&](spine::TrackEntry*) { ++calls; });
    node->setTrackCompleteListener(wave, nullptr);
    node->setTrackCompleteListener(nullptr, [&](spine::TrackEntry*) { ++calls; });
    harness.stepSeconds(0.7f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SpineTest, NodesHungOnSlots) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->addSlotChild("hold", nullptr));
    auto* a = engine::Node::create();
    auto* b = engine::Node::create();
    auto* c = engine::Node::create();
    // A refused child is left without a parent, whether the slot name is unknown or empty.
    EXPECT_FALSE(node->addSlotChild("nope", a));
    EXPECT_FALSE(node->addSlotChild("", a));
    EXPECT_EQ(a->getParent(), nullptr);
    ASSERT_TRUE(node->addSlotChild("hold", a));
    ASSERT_TRUE(node->addSlotChild("hold", b));
    ASSERT_TRUE(node->addSlotChild("hold", c));
    // The child hangs on a node that belongs to the slot, not directly on the skeleton node.
    // Single lookups return the child that was added first.
    EXPECT_EQ(a->getParent(), node->findSlotNode("hold"));
    EXPECT_EQ(node->getSlotNode("hold"), node->findSlotNode("hold"));
    EXPECT_EQ(node->getSlotChild("hold"), a);
    EXPECT_EQ(node->getSlotChild("top"), nullptr);

    // Fading and tinting the node reaches what hangs on its slots.
    node->setOpacity(102);
    node->setColor(engine::Color3B(0, 255, 255));
    // The slot's colour is carried to its node during an update, so the displayed values are read
    // after a step. Opacity is 102 * 128 / 255, or 51 when cut to a whole number.
    harness.step();
    EXPECT_EQ(a->getDisplayedOpacity(), 51);  // slot alpha 0x80 of 102
    EXPECT_EQ(a->getDisplayedColor(), engine::Color3B(0, 128, 0));

    // The list comes back in the order of adding, with one reference taken on each child. The
    // caller has to release them all, which is why b's count drops by exactly one below.
    std::vector<engine::Node*> children = node->getSlotChildren("hold");
    ASSERT_EQ(children, (std::vector<engine::Node*>{a, b, c}));
    const unsigned heldRefs = b->getReferenceCount();
    for (engine::Node* n : children) n->release();
    EXPECT_EQ(b->getReferenceCount(), heldRefs - 1);
    EXPECT_TRUE(node->getSlotChildren("top").empty());

    // Shifted off with the caller's reference, or alive to the end of the frame.
    engine::Node* first = node->shiftSlotChild("hold", false);
    ASSERT_EQ(first, a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    engine::Node* second = node->shiftSlotChild("hold", true);
    ASSERT_EQ(second, b);
    EXPECT_EQ(b->getReferenceCount(), 1u);  // the frame's own
    EXPECT_EQ(node->shiftSlotChild("top", true), nullptr);

    auto* d = engine::Node::create();
    ASSERT_TRUE(node->addSlotChild("hold", d));
    EXPECT_EQ(node->getSlotChild("hold"), c);
    // A removal takes the first child, so d, added after c, becomes the first.
    node->removeSlotChild("hold");  // c, the first left
    EXPECT_EQ(node->getSlotChild("hold"), d);
    node->removeSlotAllChildren("hold");
    EXPECT_EQ(node->getSlotChild("hold"), nullptr);
    ASSERT_NE(node->findSlotNode("hold"), nullptr);  // the slot node stays
    harness.step();
}

TEST_F(SpineTest, AnimationIdsNameTheSkeletonAndTheAnimation) {
    datawriter::SceneConfigWriter config;
    // The first number of an animation id is a position in this list: 0 is hero, and 1 is ghost,
    // for which no skeleton is provided.
    config.classes = {{false, 1, 0, 0, "hero"}, {false, 1, 0, 0, "ghost"}};
    const auto bytes = config.build();
    kx::InputStream s(bytes.data(), bytes.size());
    auto* scenes = kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    ASSERT_TRUE(scenes->init(s));
    datawriter::SkeletonActionWriter w;
    // The second number of an id is a position in this action list, so action 1 of hero resolves
    // to the animation named wave.
    w.actions = {{"idle", {}, {}}, {"wave", {}, {}}};
    assets.add("ANIMATION/hero.sp", skeleton_test::bytesOf(w.build()));

    EXPECT_EQ(Spine::create(kx::AnimationID(1, 0)), nullptr);
    // Class 9 lies beyond the two classes loaded, and creation answers null just as it does for a
    // class without a skeleton.
    EXPECT_EQ(Spine::create(kx::AnimationID(9, 0)), nullptr);
    Spine* node = Spine::create(kx::AnimationID(0, 1, 0, true, kx::PlayOnce));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    spine::TrackEntry* current = node->getSkeletonAnimation()->getCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getAnimation()->getName(), "wave");
    EXPECT_FALSE(current->getLoop());
    // Without a separate loop argument the id itself decides: this one loops, while the one built
    // with PlayOnce did not.
    spine::TrackEntry* idle = node->setAnimation(0, kx::AnimationID(0, 0));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getAnimation()->getName(), "idle");
    EXPECT_TRUE(idle->getLoop());
    EXPECT_EQ(node->setAnimation(0, kx::AnimationID(0, 5), true), nullptr);  // no action 5
    EXPECT_EQ(node->setAnimation(0, kx::AnimationID(1, 0), true), nullptr);  // no skeleton
    // The manager is a singleton and outlives this test, so it is initialised again here from a
    // stream with no bytes.
    kx::InputStream empty(nullptr, 0);
    scenes->init(empty);
}

TEST_F(SpineTest, ThinForwards) {
    Spine* node = hero();
    ASSERT_NE(node, nullptr);
    node->setSkeletonFlipX(true);
    EXPECT_FLOAT_EQ(node->getSkeletonFlipX(), -1);
    node->setSkeletonFlipY(true);
    EXPECT_FLOAT_EQ(node->getSkeleton()->getScaleY(), -1);
    node->setSkeletonFlipX(false);
    EXPECT_FLOAT_EQ(node->getSkeletonFlipX(), 1);
    // Bone and slot positions are worked out in an update, so the flips show up in them only after
    // a step.
    harness.step();
    EXPECT_NEAR(node->getBoneWorldX("arm"), 30, 1e-4);
    EXPECT_FLOAT_EQ(node->getBoneWorldX("nope"), 0);
    EXPECT_NEAR(node->getBonePosition("tip").y, -60, 1e-4);  // flipped upside down
    EXPECT_NEAR(node->getSlotPosition("front").y, -60, 1e-4);

    spine::TrackEntry* wave = node->setAnimation(0, "wave", true);
    node->setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 0.5f);
    // At half speed 0.2 seconds move the track by 0.1; the tolerance allows for stepping in whole
    // frames.
    harness.stepSeconds(0.2f);
    const float t = wave->getTrackTime();
    EXPECT_NEAR(t, 0.1f, 0.01f);
    node->pauseAnimation();
    harness.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(wave->getTrackTime(), t);
    node->resumeAnimation();
    harness.stepSeconds(0.2f);
    EXPECT_GT(wave->getTrackTime(), t);
    EXPECT_EQ(node->reverseAnimation(0), wave);
    node->addAnimation(0, "idle", true);
    EXPECT_NE(node->nextAnimation(0), nullptr);
    // Clearing empties the track at once, with no step needed before it has no current entry.
    node->clearTrack(0);
    EXPECT_EQ(node->getSkeletonAnimation()->getCurrent(0), nullptr);
    EXPECT_NE(node->getState(), nullptr);

    Spine* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getSkeletonAnimation(), node->getSkeletonAnimation());
    // The clone plays through its own animation object but shares the loaded skeleton data with
    // the original.
    EXPECT_EQ(copy->getSkeletonAnimation()->getData(), node->getSkeletonAnimation()->getData());
    EXPECT_FALSE(Spine::create("hero", "")->initWithAnimation(nullptr));
    // The new animation raises the count from 2 to 3 but does not take over wave's length of 0.5
    // seconds. Its duration is still 0 at the end, since the refused rotate timeline adds nothing.
    EXPECT_NE(node->createAnimation("wave2", "wave"), nullptr);
    EXPECT_EQ(node->getAnimationsCount(), 3);
    EXPECT_EQ(node->addRotateTimeline(node->setAnimation(0, "wave2", true), "hold", {}), nullptr);
    EXPECT_FLOAT_EQ(node->getAnimationDuration("wave2"), 0);
}
