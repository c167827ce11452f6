// The player widgets hold: the kind chosen from the class's files, resets
// within a kind and across kinds, the empty player, forwards and clones.
#include <gtest/gtest.h>

#include <string>

#include "AniPlayerFixture.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/SpineAniPlayer.h"
#include "spine/Skin.h"

using kx::AniPlayer;
using kx::AnimationID;
using kx::BaseAniPlayer;

namespace {

// Adds nothing to the fixture except a suite name of its own. The inherited constructor has
// already cleared the caches, filled the asset root, loaded the five classes and started the scene
// when a test body begins.
class AniPlayerKindTest : public aniplayer_test::AniPlayerTest {};

// Compares two answers for the same id: the static kind lookup, which needs no player, and what
// create really builds.
TEST_F(AniPlayerKindTest, TheKindComesFromTheFilesOfTheClass) {
    struct Case {
        int aniClass;
        int kind;
    };
    // Besides the five listed classes, the indices -1, 99 and the smallest int must give no
    // player. That last value is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int.
    for (const Case& c : {Case{aniplayer_test::kKnight, BaseAniPlayer::kSpinePlayer},
                          Case{aniplayer_test::kSlime, BaseAniPlayer::kSpinePlayer},
                          Case{aniplayer_test::kDancer, BaseAniPlayer::kClipPlayer},
                          Case{aniplayer_test::kTwin, BaseAniPlayer::kClipPlayer},  // both files: the clip
                          Case{aniplayer_test::kNothing, BaseAniPlayer::kNoPlayer}, Case{-1, BaseAniPlayer::kNoPlayer},
                          Case{99, BaseAniPlayer::kNoPlayer}, Case{-2147483647 - 1, BaseAniPlayer::kNoPlayer}}) {
        // The expectations below don't end the loop, so the trace tells which class a failure
        // belongs to.
        SCOPED_TRACE(c.aniClass);
        const AnimationID id(c.aniClass, 0);
        EXPECT_EQ(BaseAniPlayer::getPlayerType(id), c.kind);
        AniPlayer* player = AniPlayer::create(id);
        // Holds in both directions: a class with a kind must yield a player, and a class without
        // one must yield null.
        EXPECT_EQ(player != nullptr, c.kind != BaseAniPlayer::kNoPlayer);
        if (player) {
            EXPECT_EQ(player->getPlayerType(), c.kind);
        }
    }
    EXPECT_EQ(AniPlayer::create(nullptr), nullptr);
    // By file name: the class is the one the scene configuration lists.
    AniPlayer* byName = AniPlayer::create("slime", 0);
    ASSERT_NE(byName, nullptr);
    // The name resolves to its position in the configured class list, so "slime" becomes index 1.
    EXPECT_EQ(byName->getPlayer()->getAniClass(), aniplayer_test::kSlime);
    EXPECT_EQ(AniPlayer::create("ghost", 0), nullptr);
    EXPECT_EQ(AniPlayer::create(BaseAniPlayer::kUnknownFileName, 0), nullptr);
}

TEST_F(AniPlayerKindTest, ASkeletonWhoseDataCannotLoadGivesNoPlayer) {
    // Only the skeleton goes; the action file "ANIMATION/slime.sp" stays. The kind is therefore
    // still the skeleton one, while create returns null, so a caller can't take a known kind as a
    // promise of a player.
    assets.remove("EFFECT/slime.json");
    EXPECT_EQ(BaseAniPlayer::getPlayerType(AnimationID(aniplayer_test::kSlime, 0)), BaseAniPlayer::kSpinePlayer);
    EXPECT_EQ(AniPlayer::create(aniplayer_test::kSlime, 0), nullptr);
}

TEST_F(AniPlayerKindTest, TheInnerPlayerIsAChildThatTakesTheCascadedColour) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kKnight, 0);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    // The cast relies on class 0 having just a skeleton action file, which makes its inner player
    // the skeleton kind.
    auto* inner = static_cast<kx::SpineAniPlayer*>(player->getPlayer());
    EXPECT_EQ(inner->getParent(), player);
    EXPECT_TRUE(player->isCascadeColorEnabled());
    EXPECT_TRUE(player->isCascadeOpacityEnabled());
    player->setColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(inner->getSkeleton()->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(player->getColor(), engine::Color3B(1, 2, 3));
    player->setOpacity(128);
    EXPECT_EQ(inner->getSkeleton()->getDisplayedOpacity(), 128);

    // The callbacks below capture these locals by reference, so frames may be stepped only while
    // the locals live.
    int overs = 0;
    std::string lastEvent;
    player->setPlayOverFunction([&](void*) { ++overs; });
    player->setEventNameListener([&](const std::string& name) { lastEvent = name; });
    player->setCustomBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(inner->getSkeleton()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    // "idle" lasts 1 s, so 1.1 s crosses its end once. The event at 0.5 s is the last one passed:
    // even a repeat gets only to about 0.1 s, short of "clank" at 0.25 s.
    harness.stepSeconds(1.1f);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(lastEvent, "step");
    // The skin name has to take effect even though no path function comes with it.
    player->setCheckI18nFunc(nullptr, "gold");
    EXPECT_EQ(inner->getSkeleton()->getSkin()->getName(), "gold");
}

TEST_F(AniPlayerKindTest, AResetToTheOtherKindSwapsTheInnerPlayerAtOnce) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kDancer, 0, 0, true);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    harness.step();
    BaseAniPlayer* clip = player->getPlayer();
    // The player lets go of the old clip on the next frame, yet the test reads it after that, so
    // it holds a reference until the release below.
    clip->retain();
    player->resetAnimation(AnimationID(aniplayer_test::kSlime, 0));
    ASSERT_NE(player->getPlayer(), clip);
    EXPECT_EQ(player->getPlayerType(), BaseAniPlayer::kSpinePlayer);
    EXPECT_FALSE(clip->isVisible());
    // Until the next frame the hidden old player and its replacement are both children, so code
    // that counts children right after such a reset sees two.
    EXPECT_EQ(player->getChildrenCount(), 2u);
    // Taken after the swap but before the frame, so a step made by the hidden clip during that
    // frame would show as a difference.
    const int steps = static_cast<kx::ClipAniPlayer*>(clip)->getStepCount();
    harness.step();
    EXPECT_EQ(clip->getParent(), nullptr);
    EXPECT_EQ(player->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<kx::ClipAniPlayer*>(clip)->getStepCount(), steps);  // hidden, never drawn again
    clip->release();

    // And back: a clip player again.
    player->resetAnimation(AnimationID(aniplayer_test::kDancer, 1));
    EXPECT_EQ(player->getPlayerType(), BaseAniPlayer::kClipPlayer);
    EXPECT_EQ(player->getPlayer()->getActionID(), 1);
    harness.step();
    EXPECT_EQ(player->getChildrenCount(), 1u);
}

TEST_F(AniPlayerKindTest, TheOwnersUpdateStepsAClipPlayerThatDoesNotUpdateItself) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kDancer, aniplayer_test::kThreeSteps, 0, false);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    // With false as the fourth argument, frames of the running scene must leave the step count at
    // 0; only the explicit updates below advance it.
    harness.step(5);
    auto* clip = static_cast<kx::ClipAniPlayer*>(player->getPlayer());
    EXPECT_EQ(clip->getStepCount(), 0);
    for (int i = 0; i < 3; ++i) player->update(1.f / 60);
    EXPECT_EQ(clip->getStepCount(), 3);
    // The sequences last 2, 1 and 1 units and an update of 1/60 s counts one unit. Units 0 and 1
    // belong to sequence 0, unit 2 to sequence 1 and unit 3 to sequence 2.
    EXPECT_EQ(clip->getSequenceID(), 2);
    std::vector<std::string> asked;
    // The comma expression records the path and then returns it unchanged, so the same image is
    // still used.
    player->setCheckI18nFunc([&](const std::string& path) { return asked.push_back(path), path; }, "");
    clip->setSequenceID(0);
    // Sequence 0 shows frame 0, whose single module lies on the red image. Exactly one path is
    // therefore asked for, with its "vfs/" folder, even though no time passes.
    player->update(0);
    EXPECT_EQ(asked, std::vector<std::string>{"vfs/red.png"});
}

TEST_F(AniPlayerKindTest, DamagedIdsNeverFault) {
    // The classes are valid in all five ids; only the action, the second index, the play state or
    // the play type is out of range. Creation must therefore succeed, and the rest of the loop
    // passes by running through.
    for (const AnimationID& id :
         {AnimationID(aniplayer_test::kDancer, -5, -7), AnimationID(aniplayer_test::kDancer, 1000, 1000),
          AnimationID(aniplayer_test::kDancer, 0, 0, false, static_cast<kx::AniPlayState>(9),
                      static_cast<kx::AniPlayType>(-3)),
          AnimationID(aniplayer_test::kKnight, -5), AnimationID(aniplayer_test::kKnight, 1000),
          AnimationID(aniplayer_test::kKnight, 0, 0, true, static_cast<kx::AniPlayState>(-1))}) {
        AniPlayer* player = AniPlayer::create(id);
        ASSERT_NE(player, nullptr);
        scene->addChild(player);
        // Updates before the first frame, then resets to the same bad id, so both the creation and
        // the reset path meet the values.
        player->update(0);
        player->resetAnimation(id);
        harness.step(3);
        for (int i = 0; i < 3; ++i) player->update(0);
        player->removeFromParent();
    }
}

TEST_F(AniPlayerKindTest, AResetWithinTheKindIsTheInnerPlayersOwn) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kKnight, 0);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    BaseAniPlayer* inner = player->getPlayer();
    player->resetAnimation(AnimationID(aniplayer_test::kSlime, 0));
    // Knight and slime are both skeletons, so the inner object is reused and pointers to it stay
    // valid, unlike a reset across kinds.
    EXPECT_EQ(player->getPlayer(), inner);
    EXPECT_EQ(inner->getAniClass(), aniplayer_test::kSlime);
    harness.step();
    EXPECT_EQ(player->getChildrenCount(), 1u);
}

TEST_F(AniPlayerKindTest, AResetToAClassWithoutFilesLeavesAnEmptyPlayerThatStillAnswers) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kKnight, 0);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    BaseAniPlayer* old = player->getPlayer();
    // Keeps the old player readable after the frame that detaches it; the release below balances
    // this.
    old->retain();
    player->resetAnimation(AnimationID(aniplayer_test::kNothing, 0));
    EXPECT_EQ(player->getPlayer(), nullptr);
    EXPECT_FALSE(old->isVisible());
    EXPECT_EQ(old->getParent(), player);  // leaves before the next frame
    harness.step();
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(player->getChildrenCount(), 0u);
    old->release();

    // The forwards act as without an inner player.
    EXPECT_EQ(player->getPlayerType(), BaseAniPlayer::kNoPlayer);
    // With no inner player to ask, the colour reads as white.
    EXPECT_EQ(player->getColor(), engine::Color3B::WHITE);
    player->setColor(engine::Color3B::RED);
    player->update(1.f / 60);
    player->setPlayOverFunction([](void*) {});
    player->setEventNameListener([](const std::string&) {});
    player->setCustomBlendFunc(engine::BlendFunc::ADDITIVE);
    player->setCheckI18nFunc(nullptr, "gold");
    EXPECT_EQ(player->clone(false), nullptr);
    // An invalid class on an already empty player must leave it empty.
    player->resetAnimation(AnimationID(-5, 0));
    EXPECT_EQ(player->getPlayer(), nullptr);
    harness.step();

    // A later reset to a class with files fills it again.
    player->resetAnimation(AnimationID(aniplayer_test::kSlime, 0));
    ASSERT_NE(player->getPlayer(), nullptr);
    EXPECT_EQ(player->getPlayer()->getParent(), player);
    EXPECT_EQ(player->getPlayerType(), BaseAniPlayer::kSpinePlayer);
    harness.step();
}

TEST_F(AniPlayerKindTest, AClonesInnerPlayerIsACopyWithTheSameScaleAndRotation) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kKnight, 1, 0, true, kx::PlayOnce);
    ASSERT_NE(player, nullptr);
    // The two factors differ so that a copy that swaps the axes or uses one for both would fail.
    player->setScale(2, 3);
    player->setRotation(30);
    AniPlayer* copy = player->clone(true);
    ASSERT_NE(copy, nullptr);
    // The copy needs an inner player of its own; a shared one would tie the two players' playback
    // together.
    EXPECT_NE(copy->getPlayer(), player->getPlayer());
    EXPECT_EQ(copy->getPlayer()->getActionID(), 1);
    EXPECT_EQ(copy->getPlayer()->getPlayState(), kx::PlayOnce);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
    EXPECT_FLOAT_EQ(copy->getRotation(), 30);
}

TEST_F(AniPlayerKindTest, AnInnerPlayerTakenOffByOthersStaysSafeToReach) {
    AniPlayer* player = AniPlayer::create(aniplayer_test::kKnight, 0);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    // Detaches the inner player without the owner's part in it. The pointer from getPlayer must
    // still be usable a frame later, so its lifetime can't rest on the child list alone.
    player->removeAllChildren();
    harness.step();
    ASSERT_NE(player->getPlayer(), nullptr);
    player->setColor(engine::Color3B::RED);
    // The reset now has to drop an inner player that no longer has a parent to be removed from.
    player->resetAnimation(AnimationID(aniplayer_test::kNothing, 0));
    harness.step();
    EXPECT_EQ(player->getPlayer(), nullptr);
}

}  // namespace
