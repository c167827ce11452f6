/*
 * Poses a small sample skeleton and compares bone, slot and attachment values with numbers worked
 * out by hand. The fixture loads the sample data, then builds a skeleton and an animation state on
 * it. Time goes into the state, the state writes local poses to the skeleton, and world values are
 * read after the world transform is updated. Later tests cover draw order, skins, world vertices
 * and editing an animation's timelines during playback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SampleSkeleton.h"
#include "spine/Animation.h"
#include "spine/AnimationState.h"
#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/RotateTimeline.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"

using namespace spine;

namespace {

constexpr float kHalfSqrt2 = 0.70710678f;

class SkeletonTest : public ::testing::Test {
protected:
    // A failed load stops here, because a fatal failure in SetUp keeps the test body from running
    // and dereferencing null pointers.
    void SetUp() override {
        ASSERT_TRUE(s.data) << s.error;
        skeleton = std::make_unique<Skeleton>(s.data.get());
        state = std::make_unique<AnimationState>(s.data.get());
    }
    // One frame as the node runs it.
    void step(float dt) {
        // The order matters: time advances first, then the pose for that time is written to the
        // bones and slots, and only then are world values derived from it. Without the last call
        // the world getters would still describe the previous pose.
        state->update(dt);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }
    // The lookup result is dereferenced unchecked, so the name must exist in the sample data. The
    // same holds for slot().
    Bone& bone(const char* name) { return *skeleton->findBone(name); }
    Slot& slot(const char* name) { return *skeleton->findSlot(name); }

    // Declared first so that it is destroyed last, since the skeleton and the state are built on a
    // raw pointer to its data.
    sample::Loaded s;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

}  // namespace

TEST_F(SkeletonTest, SetupPoseAndRootTransform) {
    skeleton->updateWorldTransform();
    EXPECT_FLOAT_EQ(bone("hand").getWorldX(), 30);
    EXPECT_FLOAT_EQ(bone("hand").getWorldY(), 0);
    EXPECT_EQ(skeleton->getRootBone(), &bone("root"));
    EXPECT_EQ(bone("arm").getParent(), &bone("root"));
    ASSERT_EQ(bone("arm").getChildren().size(), 1u);

    skeleton->setPosition(5, 7);
    skeleton->setScaleX(-1);
    skeleton->setScaleY(2);
    bone("arm").setY(1);
    skeleton->updateWorldTransform();
    // The root scale is applied before the position: x is 5 + (-1 * 30) = -25, and the arm's y of
    // 1 becomes 7 + 2 * 1 = 9.
    EXPECT_FLOAT_EQ(bone("hand").getWorldX(), 5 - 30);
    EXPECT_FLOAT_EQ(bone("hand").getWorldY(), 7 + 2);
    // The world scale is a length, so the mirroring by -1 reads as 1 here and shows only in the
    // position.
    EXPECT_FLOAT_EQ(bone("hand").getWorldScaleX(), 1);
    EXPECT_FLOAT_EQ(bone("hand").getWorldScaleY(), 2);
    float lx, ly;
    // The arm's origin is at (-5, 9) in the world, so the hand at (-25, 9) is 20 away. Undoing the
    // mirroring makes that +20 along the arm's own x axis.
    bone("arm").worldToLocal(bone("hand").getWorldX(), bone("hand").getWorldY(), lx, ly);
    EXPECT_NEAR(lx, 20, 1e-4);
    EXPECT_NEAR(ly, 0, 1e-4);
}

TEST_F(SkeletonTest, RotateTimelinePlacesBonesAtKnownTimes) {
    // The arm sits at x = 10 with the hand 20 further along it, and the swing turns it from 0 to
    // 90 degrees in one second. At 0.5 s the hand is therefore at 10 + 20 * 0.7071 = 24.14, 14.14.
    // Looping wraps the time, so 2.25 s reads as 0.25 s, a quarter of the turn.
    struct Case {
        bool loop;
        float time;
        float armRotation, handX, handY;
    } cases[] = {
        {false, 0, 0, 30, 0},
        {false, 0.5f, 45, 10 + 20 * kHalfSqrt2, 20 * kHalfSqrt2},
        {false, 1, 90, 10, 20},
        {false, 3, 90, 10, 20},  // held at the end
        {true, 1.5f, 45, 10 + 20 * kHalfSqrt2, 20 * kHalfSqrt2},
        {true, 2.25f, 22.5f, 10 + 20 * std::cos(22.5f * 3.14159265f / 180), 20 * std::sin(22.5f * 3.14159265f / 180)},
    };
    for (const Case& c : cases) {
        // Each case begins from the set-up pose with a newly set animation, so the single step
        // equals the absolute time in the table.
        skeleton->setToSetupPose();
        state->setAnimation(0, "swing", c.loop);
        step(c.time);
        EXPECT_NEAR(bone("arm").getRotation(), c.armRotation, 1e-3) << c.time;
        EXPECT_NEAR(bone("arm").getWorldRotationX(), c.armRotation, 1e-3) << c.time;
        EXPECT_NEAR(bone("hand").getWorldX(), c.handX, 1e-3) << c.time;
        EXPECT_NEAR(bone("hand").getWorldY(), c.handY, 1e-3) << c.time;
    }
}

TEST_F(SkeletonTest, OtherTimelinesPoseBonesAndSlots) {
    state->setAnimation(0, "move", false);
    step(0.25f);
    // A quarter of the way along a linear move that reaches x = 50 at 1 s.
    EXPECT_FLOAT_EQ(bone("root").getX(), 12.5f);
    EXPECT_FLOAT_EQ(bone("root").getY(), -6.25f);
    EXPECT_FLOAT_EQ(bone("hand").getScaleX(), 1);  // stepped: holds the first key
    EXPECT_EQ(slot("armSlot").getAttachment(), skeleton->getAttachment("armSlot", "arm"));
    EXPECT_EQ(skeleton->getDrawOrder()[0], &slot("body"));
    // Brings the track to 0.25 + 0.75 = 1 s, where the stepped scale finally changes to its second
    // key.
    step(0.75f);
    EXPECT_FLOAT_EQ(bone("root").getX(), 50);
    EXPECT_FLOAT_EQ(bone("hand").getScaleX(), 2);
    EXPECT_FLOAT_EQ(bone("hand").getScaleY(), 3);
    EXPECT_FLOAT_EQ(slot("armSlot").getColor().r, 0);
    EXPECT_FLOAT_EQ(slot("armSlot").getColor().a, 0);
    EXPECT_EQ(slot("armSlot").getAttachment(), nullptr);
    std::vector<std::string> order;
    for (Slot* sl : skeleton->getDrawOrder()) order.push_back(sl->getData().getName());
    EXPECT_EQ(order, (std::vector<std::string>{"mask", "armSlot", "body", "handSlot", "hit"}));
    // The hand's own scale of 2 by 3 does not move its origin, so only the root's shift of 50 is
    // added.
    EXPECT_NEAR(bone("hand").getWorldX(), 50 + 30, 1e-4);

    // A replacing animation returns what the old one keyed to the set-up pose.
    state->setAnimation(0, "swing", false);
    // A step of zero time is enough, because applying the new animation also resets what the old
    // one had changed.
    step(0);
    EXPECT_FLOAT_EQ(bone("root").getX(), 0);
    EXPECT_FLOAT_EQ(bone("hand").getScaleX(), 1);
    EXPECT_FLOAT_EQ(slot("armSlot").getColor().a, 128.0f / 255);
    EXPECT_EQ(slot("armSlot").getAttachment(), skeleton->getAttachment("armSlot", "arm"));
    EXPECT_EQ(skeleton->getDrawOrder()[0], &slot("body"));
}

TEST_F(SkeletonTest, AttachmentsComputeWorldVertices) {
    skeleton->updateWorldTransform();
    float v[8];
    auto* body = dynamic_cast<RegionAttachment*>(slot("body").getAttachment());
    ASSERT_NE(body, nullptr);
    body->computeWorldVertices(bone("root"), v);
    // Corners are x, y pairs in the order bottom left, top left, top right, bottom right: a 40 by
    // 60 rectangle centred on the root.
    const float bodyCorners[8] = {-20, -30, -20, 30, 20, 30, 20, -30};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(v[i], bodyCorners[i]) << i;

    // The packed region is 8x8 inside an original of 10x12 at offset (1, 2).
    auto* hand = dynamic_cast<RegionAttachment*>(slot("handSlot").getAttachment());
    ASSERT_NE(hand, nullptr);
    hand->computeWorldVertices(bone("hand"), v);
    // The attachment is 8 by 8, so the original's pixels scale by 8/10 across and 8/12 up. The
    // left edge is 30 - 4 + 1 * 0.8 = 26.8, and the packed width is 8 * 0.8 = 6.4. The vertical
    // values follow the same way from the offset of 2.
    EXPECT_FLOAT_EQ(v[RegionAttachment::BLX], 30 - 3.2f);
    EXPECT_FLOAT_EQ(v[RegionAttachment::BLY], -4 + 2 * 8.0f / 12);
    EXPECT_FLOAT_EQ(v[RegionAttachment::URX], 30 - 3.2f + 6.4f);
    EXPECT_FLOAT_EQ(v[RegionAttachment::URY], -4 + 2 * 8.0f / 12 + 8 * 8.0f / 12);

    auto* box = dynamic_cast<BoundingBoxAttachment*>(slot("hit").getAttachment());
    ASSERT_NE(box, nullptr);
    std::vector<float> world;
    // Takes the slot rather than a bone and sizes the vector itself: two vertices give four
    // floats.
    box->computeWorldVertices(slot("hit"), world);
    const float expected[4] = {5, 6, 20, 0};
    ASSERT_EQ(world.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(world[size_t(i)], expected[i], 1e-4) << i;
}

TEST_F(SkeletonTest, SkinChanges) {
    // Both skins hold an attachment named "body" for slot index 0, so comparing pointers is what
    // tells which skin a slot is showing.
    Attachment* defaultBody = s.data->getDefaultSkin()->getAttachment(0, "body");
    Attachment* redBody = s.data->findSkin("red")->getAttachment(0, "body");
    EXPECT_EQ(skeleton->getSkin(), nullptr);
    EXPECT_EQ(slot("body").getAttachment(), defaultBody);

    struct Case {
        const char* skin;
        bool result;
        Attachment* body;
        const char* current;
    } cases[] = {
        {"red", true, redBody, "red"},            // no skin before: the set-up attachment from the new skin
        {"nope", false, redBody, "red"},          // unknown: no change
        {"default", true, defaultBody, "default"},  // slots showing the old skin's attachments switch
        {"red", true, redBody, "red"},
        {"", true, redBody, ""},             // no skin: attachments stay until set-up
    };
    // The rows share one skeleton with no reset between them, so each starts from the skin and
    // attachment the row before left. Reordering them changes the expected results.
    for (const Case& c : cases) {
        EXPECT_EQ(skeleton->setSkin(c.skin), c.result) << c.skin;
        EXPECT_EQ(slot("body").getAttachment(), c.body) << c.skin;
        EXPECT_EQ(skeleton->getSkin() ? skeleton->getSkin()->getName() : "", c.current) << c.skin;
    }
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(slot("body").getAttachment(), defaultBody);
    // Attachments the skin lacks come from the default skin.
    skeleton->setSkin("red");
    EXPECT_EQ(skeleton->getAttachment("armSlot", "arm"), s.data->getDefaultSkin()->getAttachment(2, "arm"));
    // An empty name clears the slot and counts as success, while an unknown attachment or an
    // unknown slot is reported as false.
    EXPECT_TRUE(skeleton->setAttachment("armSlot", ""));
    EXPECT_EQ(slot("armSlot").getAttachment(), nullptr);
    EXPECT_FALSE(skeleton->setAttachment("armSlot", "nope"));
    EXPECT_FALSE(skeleton->setAttachment("nope", "arm"));
}

TEST_F(SkeletonTest, TimelinesChangedOnAPlayingAnimation) {
    Animation* swing = s.data->findAnimation("swing");
    TrackEntry* e = state->setAnimation(0, "swing", false);
    step(0.5f);
    ASSERT_NEAR(bone("arm").getRotation(), 45, 1e-3);
    // Fetched before the removal below, which shifts this timeline from index 1 to index 0.
    Timeline* events = swing->getTimelines()[1];

    // The arm's rotate time line replaced by a longer one on the hand, the entry lengthened to match.
    std::unique_ptr<Timeline> old = swing->removeTimeline(swing->getTimelines()[0]);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(swing->hasTimeline(bone("arm").getData().getIndex()));
    // The removed timeline is now owned by old, so its pointer stays valid for this second call
    // until the reset.
    EXPECT_EQ(swing->removeTimeline(old.get()), nullptr);  // no longer held
    old.reset();
    // The animation takes ownership of this raw pointer in addTimeline, so the test must not
    // delete it.
    auto* hand = new RotateTimeline(2);
    hand->setBoneIndex(bone("hand").getData().getIndex());
    hand->setFrame(0, 0, 0);
    // The two keys span 0 to 60 degrees over 2 s, or 30 degrees per second.
    hand->setFrame(1, 2, 60);
    swing->addTimeline(hand);
    swing->setDuration(2);
    // The playing entry keeps its own end apart from the animation's duration, so both are set.
    // The entry must not count as complete at 1 s, where the swing used to finish.
    e->setAnimationEnd(2);
    EXPECT_EQ(swing->getTimelines(), (std::vector<Timeline*>{events, hand}));
    EXPECT_TRUE(swing->hasTimeline(hand->getPropertyId()));

    step(0.5f);  // 1 s
    // The track time carries on through the edit: 0.5 + 0.5 = 1 s, halfway to 60 degrees.
    EXPECT_NEAR(bone("hand").getRotation(), 30, 1e-3);
    EXPECT_NEAR(bone("arm").getRotation(), 45, 1e-3);  // no longer keyed: left where it was
    EXPECT_FALSE(e->isComplete());
    step(1);
    EXPECT_NEAR(bone("hand").getRotation(), 60, 1e-3);
    EXPECT_TRUE(e->isComplete());
}
