// The skeletal inner player: looping by play state, the play-over function,
// the hold of setExDuration, stopping while the parent is hidden, skins,
// events, boxes and polygons, resets to the same and to other skeletons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AniPlayerFixture.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/SpineAniPlayer.h"
#include "spine/Animation.h"
#include "spine/Bone.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "spine/TrackEntry.h"

using kx::SpineAniPlayer;

namespace {

// Runs the skeletal player on the fixture's skeletons in whole engine frames, since it moves by
// self-update and has effects that depend on being drawn. A test makes its player with knight,
// lets time pass with harness.step or stepSeconds, and reads the outcome from the entry on track 0
// of the skeleton. Much of what is checked is how calls on the player reach the skeleton beneath
// it, and what remains of them when that skeleton is restarted, replaced or absent.
class SpineAniPlayerTest : public aniplayer_test::AniPlayerTest {
protected:
    SpineAniPlayer* knight(int action = 0, kx::AniPlayState state = kx::PlayLoop, engine::Node* parent = nullptr) {
        // The fourth value turns self-update on, so the player runs with the frames of the
        // harness. Without a parent given, the scene takes it.
        SpineAniPlayer* p = SpineAniPlayer::create(kx::AnimationID(aniplayer_test::kKnight, action, 0, true, state));
        if (p) (parent ? parent : scene)->addChild(p);
        return p;
    }
    // Needs a player that has a skeleton. The entry itself may be null, which animationOf allows
    // for.
    static spine::TrackEntry* track(const SpineAniPlayer* p) { return p->getSkeleton()->getCurrent(0); }
    static std::string animationOf(const SpineAniPlayer* p) {
        spine::TrackEntry* e = track(p);
        return e && e->getAnimation() ? e->getAnimation()->getName() : std::string();
    }
    // Draw records of the last frame made by the player's skeleton.
    size_t skeletonDraws(const SpineAniPlayer* p) const {
        size_t n = 0;
        for (const engine::DrawRecord& d : harness.director()->getRenderer()->getDrawnCommands())
            if (p->getSkeleton() && d.owner == p->getSkeleton()) ++n;
        return n;
    }
};

TEST_F(SpineAniPlayerTest, ThePlayStateChoosesTheLoopAndStateOneMarksTheEnd) {
    struct Case {
        kx::AniPlayState state;
        bool loops;
        bool overAfterTheEnd;
    };
    for (const Case& c : {Case{kx::PlayLoop, true, false}, Case{kx::PlayOnce, false, true},
                          Case{kx::PlayPaused, true, false}}) {
        SCOPED_TRACE(c.state);
        SpineAniPlayer* p = knight(0, c.state);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getPlayerType(), kx::BaseAniPlayer::kSpinePlayer);
        EXPECT_EQ(animationOf(p), "idle");
        EXPECT_EQ(track(p)->getLoop(), c.loops);
        // The idle animation lasts one second: at 0.5 s no case is over, at 1.2 s the end has been
        // passed once.
        harness.stepSeconds(0.5f);
        EXPECT_FALSE(p->isPlayOver());
        harness.stepSeconds(0.7f);
        EXPECT_EQ(p->isPlayOver(), c.overAfterTheEnd);
        // A looping skeleton keeps moving; the one played once holds its end.
        EXPECT_EQ(track(p)->getAnimationTime() < 0.5f, c.loops);
        p->removeFromParent();
    }
}

TEST_F(SpineAniPlayerTest, OnePlayOverFunctionAtATime) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    int calls = 0;
    void* lastEntry = nullptr;
    p->setPlayOverFunction([&](void* entry) {
        ++calls;
        lastEntry = entry;
    });
    harness.stepSeconds(2.1f);
    // The loop completes at 1 s and at 2 s, so 2.1 s give two calls.
    EXPECT_EQ(calls, 2);  // every completion of the loop, at once
    EXPECT_NE(lastEntry, nullptr);
    EXPECT_FALSE(p->isPlayOver());

    // State 1 replaces the owner's function by the marker...
    p->setPlayState(kx::PlayOnce, true);
    EXPECT_FALSE(track(p)->getLoop());
    harness.stepSeconds(1.2f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(p->isPlayOver());

    // ...and a function set afterwards replaces the marker.
    p->setPlayOverFunction([&](void*) { ++calls; });
    p->reset();
    EXPECT_FALSE(p->isPlayOver());
    harness.stepSeconds(1.2f);
    EXPECT_EQ(calls, 3);
    // The animation did reach its end, but the marker that sets the flag is gone. An owner who
    // sets a function after choosing state 1 must rely on that function and not on isPlayOver.
    EXPECT_FALSE(p->isPlayOver());

    p->setPlayOverFunction(nullptr);
    p->reset();
    harness.stepSeconds(1.2f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SpineAniPlayerTest, AnExtraDurationHoldsTheSkeletonForTwiceAsManyDrawnFrames) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    harness.step(2);
    p->setExDuration(3);
    // The value is stored doubled, 3 as 6, and the getter returns the count still to go, not the
    // number that was set.
    EXPECT_EQ(p->getExDuration(), 6);
    std::vector<float> times;
    for (int i = 0; i < 9; ++i) {
        harness.step();
        times.push_back(track(p)->getTrackTime());
    }
    // The first frame's update still ran at the play rate; its draw and the
    // next five stop the skeleton; the seventh draw lets it go again.
    for (int i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(times[i], times[0]) << i;
    // The seventh draw belongs to the frame with index 6, whose update had already run while held,
    // so the time first moves at index 7.
    EXPECT_GT(times[7], times[0]);
    EXPECT_EQ(p->getExDuration(), 0);

    // Hidden, the player is not drawn and the count waits.
    p->setExDuration(1);
    p->setVisible(false);
    harness.step(3);
    EXPECT_EQ(p->getExDuration(), 2);
}

TEST_F(SpineAniPlayerTest, ThePlayRateIsTheSkeletonsTimeScale) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    p->setPlayRate(0.5f);
    EXPECT_FLOAT_EQ(p->getPlayRate(), 0.5f);
    EXPECT_FLOAT_EQ(p->getSkeleton()->getTimeScale(), 0.5f);
    harness.step();
    const float t = track(p)->getTrackTime();
    harness.step(10);
    // Ten frames of 1/60 s at half rate move the track by about 0.083 s. The start is read after
    // one frame, so that only frames at the new rate are measured.
    EXPECT_NEAR(track(p)->getTrackTime() - t, 10 * 0.5f / 60, 1e-4);
}

TEST_F(SpineAniPlayerTest, StopsWhileItsParentIsHiddenWhenAskedAndResumesWhereItStopped) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        SpineAniPlayer* p = knight(0, kx::PlayLoop, parent);
        ASSERT_NE(p, nullptr);
        p->setStopWhenParentHidden(stop);
        harness.step(3);
        parent->setVisible(false);
        // The hold therefore starts one frame late, and the time to compare with is read only
        // after this frame.
        harness.step();  // the skeleton's update of this frame ran before the check
        const float held = track(p)->getTrackTime();
        harness.step(10);
        EXPECT_EQ(p->isSkeletonRunning(), !stop);
        if (stop)
            EXPECT_FLOAT_EQ(track(p)->getTrackTime(), held);
        else
            EXPECT_GT(track(p)->getTrackTime(), held);
        parent->setVisible(true);
        const float before = track(p)->getTrackTime();
        harness.step(3);
        EXPECT_TRUE(p->isSkeletonRunning());
        EXPECT_GT(track(p)->getTrackTime(), before);
        // Three frames give at most 3/60 s; the limit leaves one frame to spare. The ten hidden
        // frames, about 0.17 s, must not be caught up on.
        EXPECT_LT(track(p)->getTrackTime() - before, 4.f / 60 + 1e-4);
        parent->removeFromParent();
    }
}

TEST_F(SpineAniPlayerTest, ASkinNameSwitchesTheSkinAndAnEmptyOneKeepsIt) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    auto skinName = [&] {
        spine::Skin* skin = p->getSkeleton()->getSkin();
        return skin ? skin->getName() : std::string();
    };
    const std::string first = skinName();
    int translated = 0;
    p->setI18nFunc([&](const std::string& s) { return ++translated, s; }, "");
    // The empty string means "no change", not "no skin". An unknown name is treated alike below
    // and leaves gold on.
    EXPECT_EQ(skinName(), first);
    p->setI18nFunc(nullptr, "gold");
    EXPECT_EQ(skinName(), "gold");
    p->setI18nFunc(nullptr, "no such skin");
    EXPECT_EQ(skinName(), "gold");
    harness.step();
    EXPECT_EQ(translated, 0);  // skeletons translate nothing
}

TEST_F(SpineAniPlayerTest, EventNamesReachTheListenerAtOnceButSoundEventsPlay) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    std::vector<std::string> names;
    p->setEventNameListener([&](const std::string& name) { names.push_back(name); });
    harness.stepSeconds(0.6f);
    // The sound event lies in the same stretch but is missing from the names: it is played and not
    // passed on.
    EXPECT_EQ(names, std::vector<std::string>{"step"});
    const auto plays = audioCalls("play2d");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "sounds/clank.ogg");
    p->setEventNameListener(nullptr);
    // Runs to 1.6 s, past the place in the second round where the event fired in the first, so a
    // listener still in force would have been called again.
    harness.stepSeconds(1.f);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(SpineAniPlayerTest, BoxesAndContentSizeFollowTheActionTable) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getActionCount(), 3);
    EXPECT_TRUE(p->getCollisionBox().equals(engine::Rect(0, 0, 40, 60)));
    EXPECT_TRUE(p->getAttackBox().equals(engine::Rect(5, 5, 10, 20)));
    p->setActionID(1, false, 0);
    EXPECT_EQ(animationOf(p), "attack");
    EXPECT_EQ(p->getActionID(), 1);
    EXPECT_EQ(p->getInitActionID(), 1);
    EXPECT_EQ(p->getContentSize(), engine::Size(20, 20));
    // The size is handed down to the skeleton as well, so the two must agree after a change of
    // action.
    EXPECT_EQ(p->getSkeleton()->getContentSize(), engine::Size(20, 20));
    // Set up by one frame at once.
    EXPECT_NEAR(track(p)->getTrackTime(), 0.016f, 1e-6);

    // The same action unforced changes nothing; forced it starts again.
    harness.step(5);
    spine::TrackEntry* entry = track(p);
    const float t = entry->getTrackTime();
    p->setActionID(1, false, 0);
    EXPECT_EQ(track(p), entry);
    EXPECT_FLOAT_EQ(track(p)->getTrackTime(), t);
    p->setActionID(1, true, 0);
    EXPECT_NEAR(track(p)->getTrackTime(), 0.016f, 1e-6);

    // An action without a name keeps what plays, but takes the ids.
    p->setActionID(2, false, 0);
    EXPECT_EQ(p->getActionID(), 2);
    EXPECT_EQ(animationOf(p), "attack");
    // The boxes follow the action number even when the animation does not: action 2 has an empty
    // box while attack goes on playing.
    EXPECT_TRUE(p->getCollisionBox().equals(engine::Rect()));
    p->reset();
    EXPECT_EQ(p->getActionID(), 2);
}

TEST_F(SpineAniPlayerTest, AnActionWithoutAnAnimationGivesAPlayerWithoutSkeleton) {
    SpineAniPlayer* p = knight(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getSkeleton(), nullptr);
    // From here each call meets a player with no skeleton to pass it to. Queries answer with
    // white, null, empty or false, and setters do nothing visible; none may crash.
    EXPECT_EQ(p->getColor(), engine::Color3B::WHITE);
    p->setColor(engine::Color3B::RED);
    EXPECT_EQ(p->getBaseGLProgramState(), nullptr);
    EXPECT_TRUE(p->getCollisionPolygons("").empty());
    EXPECT_FALSE(p->addSlotChild("body", engine::Node::create()));
    EXPECT_EQ(p->getSlotChild("body"), nullptr);
    p->setPlayOverFunction([](void*) {});
    p->setEventNameListener([](const std::string&) {});
    p->setPlayRate(2);
    p->setFlippedX(true);
    p->breakTrack(0);
    p->setActionID(0, true, 0);  // the skeleton is made only by init
    EXPECT_EQ(p->getSkeleton(), nullptr);
    harness.step(3);
    EXPECT_EQ(harness.director()->getRenderer()->getDraws().size(), 0u);
}

TEST_F(SpineAniPlayerTest, BoundingBoxPolygonsAreScaledAboutTheRootBone) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    using Points = std::vector<engine::Vec2>;
    const auto hit = p->getCollisionPolygons("hit");
    ASSERT_EQ(hit.size(), 1u);
    // Compared point by point, so the order of the corners counts as well as their places.
    EXPECT_EQ(hit[0], (Points{{-10, -40}, {10, -40}, {10, -10}, {-10, -10}}));
    const auto guard = p->getCollisionPolygons("guard");
    ASSERT_EQ(guard.size(), 1u);
    EXPECT_EQ(guard[0], (Points{{30, 20}, {50, 20}, {30, 50}}));
    // An empty name asks for every bounding box, here hit and guard.
    EXPECT_EQ(p->getCollisionPolygons("").size(), 2u);
    EXPECT_TRUE(p->getCollisionPolygons("body").empty());  // a region, not a box
}

TEST_F(SpineAniPlayerTest, FlippingMirrorsHorizontally) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    spine::Skeleton* skeleton = p->getSkeleton()->getSkeleton();
    p->setFlippedX(true);
    // Repeated on purpose: the call sets a state and does not toggle, so the scale stays -1 and
    // does not return to 1.
    p->setFlippedX(true);
    EXPECT_TRUE(p->isFlippedX());
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), -1);
    EXPECT_FLOAT_EQ(skeleton->getScaleY(), 1);
    // The scale changes at once, but the world position of the bones is worked out during a frame,
    // so one has to run before the root bone is read.
    harness.step();
    EXPECT_FLOAT_EQ(skeleton->getRootBone()->getWorldX(), -10);
    EXPECT_FLOAT_EQ(skeleton->getRootBone()->getWorldY(), 20);
    p->setFlippedX(false);
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 1);
}

TEST_F(SpineAniPlayerTest, ResetToTheSameSkeletonRestartsToOtherDataSwapsTheSkeleton) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    int overs = 0;
    p->setPlayOverFunction([&](void*) { ++overs; });
    kx::SkeletonAnimation* first = p->getSkeleton();
    p->resetAnimation(kx::AnimationID(aniplayer_test::kKnight, 1, 0, true, kx::PlayOnce));
    // The data is the same, so the skeleton object stays and only the animation and the loop
    // change.
    EXPECT_EQ(p->getSkeleton(), first);
    EXPECT_EQ(animationOf(p), "attack");
    EXPECT_FALSE(track(p)->getLoop());
    EXPECT_EQ(p->getPlayState(), kx::PlayOnce);

    p->resetAnimation(kx::AnimationID(aniplayer_test::kSlime, 0));
    kx::SkeletonAnimation* slime = p->getSkeleton();
    ASSERT_NE(slime, nullptr);
    EXPECT_NE(slime, first);
    EXPECT_EQ(p->getAniClass(), aniplayer_test::kSlime);
    EXPECT_EQ(p->getData(), cache()->getSpineAnimationDataBy(aniplayer_test::kSlime));
    EXPECT_FALSE(first->isVisible());
    // For a moment the player has two skeletons as children, the old one hidden. A child count
    // taken before the next frame would be 2.
    EXPECT_EQ(first->getParent(), p);  // leaves on the engine thread
    harness.step();
    EXPECT_EQ(p->getChildrenCount(), 1u);
    EXPECT_EQ(slime->getParent(), p);
    EXPECT_GT(skeletonDraws(p), 0u);
    // The owner's function moved to the new skeleton.
    harness.stepSeconds(0.6f);
    EXPECT_EQ(overs, 1);

    // A class without skeleton data changes nothing.
    p->resetAnimation(kx::AnimationID(aniplayer_test::kNothing, 0));
    EXPECT_EQ(p->getSkeleton(), slime);
}

TEST_F(SpineAniPlayerTest, ClonesShowTheSameActionOfTheSameData) {
    SpineAniPlayer* p = knight(1, kx::PlayOnce);
    ASSERT_NE(p, nullptr);
    auto* copy = static_cast<SpineAniPlayer*>(p->clone(true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getData(), p->getData());
    // The data is shared, but each player needs a skeleton of its own, or the two would move
    // together.
    EXPECT_NE(copy->getSkeleton(), p->getSkeleton());
    EXPECT_EQ(copy->getActionID(), 1);
    EXPECT_EQ(copy->getPlayState(), kx::PlayOnce);
    EXPECT_EQ(animationOf(copy), "attack");
    EXPECT_FALSE(track(copy)->getLoop());
}

TEST_F(SpineAniPlayerTest, SlotChildrenHangOnTheSkeleton) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    EXPECT_TRUE(p->addSlotChild("body", a));
    EXPECT_TRUE(p->addSlotChild("body", b));
    EXPECT_FALSE(p->addSlotChild("no slot", engine::Node::create()));
    EXPECT_FALSE(p->addSlotChild("body", nullptr));
    // Several children may hang on one slot; this returns the one added first.
    EXPECT_EQ(p->getSlotChild("body"), a);
    std::vector<engine::Node*> children = p->getSlotChildren("body");
    EXPECT_EQ(children, (std::vector<engine::Node*>{a, b}));
    // getSlotChildren hands out each node with a reference the caller has to give back, hence the
    // release for every entry.
    for (engine::Node* n : children) n->release();
    engine::Node* shifted = p->shiftSlotChild("body");
    EXPECT_EQ(shifted, a);
    EXPECT_EQ(shifted->getParent(), nullptr);
    // Shifting takes the first child off the slot and passes its reference to the caller. After
    // this release the node may be gone, so it is not used again.
    shifted->release();
    EXPECT_EQ(p->getSlotChild("body"), b);
    p->removeSlotAllChildren("body");
    EXPECT_EQ(p->getSlotChild("body"), nullptr);
    EXPECT_TRUE(p->checkVisibilityInGameCamera());
}

TEST_F(SpineAniPlayerTest, BlendingColourAndProgramStateAreTheSkeletons) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    p->setCustomBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_TRUE(p->hasCustomBlendFunc());
    EXPECT_EQ(p->getSkeleton()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    p->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(p->getSkeleton()->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(p->getColor(), engine::Color3B(10, 20, 30));
    // The player keeps no state of its own here; what it returns is the skeleton's, so the two
    // pointers must be the same.
    EXPECT_EQ(p->getBaseGLProgramState(), p->getSkeleton()->getGLProgramState());
    EXPECT_TRUE(p->getSkeleton()->isOpacityModifyRGB());
}

TEST_F(SpineAniPlayerTest, BreakingTheTrackEndsTheLoopAtItsEnd) {
    SpineAniPlayer* p = knight();
    ASSERT_NE(p, nullptr);
    harness.stepSeconds(0.3f);
    p->breakTrack(0);
    EXPECT_FALSE(track(p)->getLoop());
    harness.stepSeconds(1.f);
    // Broken at 0.3 s, the track runs on to its end at 1 s and stays there, though 1.3 s have
    // passed. A loop still on would show about 0.3, and so would a track stopped at once.
    EXPECT_NEAR(track(p)->getAnimationTime(), 1.f, 1e-4);
}

}  // namespace
