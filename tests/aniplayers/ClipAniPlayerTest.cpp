// The clip inner player: stepping by play state and type, where it starts,
// sounds, placement of modules by transform code, flip, colour transforms,
// suits, translations, blending, damaged data, resets, clones, boxes, shaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AniPlayerFixture.h"
#include "datawriter/PackedImageWriter.h"
#include "engine/render/DrawNode.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/ShaderManager.h"
#include "orvelCore/effects/SpriteEx.h"

using aniplayer_test::DancerAction;
using kx::ClipAniPlayer;
using kx::SpriteEx;

namespace {

// Checks the clip player on the fixture's small actors, mostly by stepping it by hand and reading
// back its sequence, sprites and recorded sounds. A test gets its player from dancer, which puts
// it in the fixture's scene, and drives it with update, directly or through stepShown;
// harness.step serves where a whole engine frame is needed, as for drawing, self-update and queued
// calls. Many setters are followed by a step, because the sprites are filled in when a step
// redraws the sequence. Switches that outlive the player are put back after the step that reads
// them.
class ClipAniPlayerTest : public aniplayer_test::AniPlayerTest {
protected:
    // A dancer stepped by hand (self-update off), in the scene.
    ClipAniPlayer* dancer(int action, kx::AniPlayState state = kx::PlayLoop, kx::AniPlayType type = kx::PlayForward,
                          int sequence = 0, bool selfUpdate = false) {
        // create takes the sequence and the self-update flag ahead of the state and the type,
        // unlike this helper, so the arguments change places here. A null result is handed on for
        // the test to assert on.
        ClipAniPlayer* p = ClipAniPlayer::create(aniplayer_test::kDancer, action, sequence, selfUpdate, state, type);
        if (p) scene->addChild(p);
        return p;
    }
    // Steps the player by hand n times; the sequence each step showed.
    static std::vector<int> stepShown(ClipAniPlayer* p, int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            // Read before the step, so the list begins with the sequence the player stood on and
            // leaves out the result of the last step. With durations 2, 1, 1, six steps list 0, 0,
            // 1, 2, 0, 0 and leave the player on 1.
            shown.push_back(p->getSequenceID());
            p->update(1.f / 60);
        }
        return shown;
    }
    static size_t plays(const std::string& path) {
        size_t n = 0;
        // The comparison adds 0 or 1. Paths must match in full, unlike the texture checks, which
        // compare only the tail.
        for (const auto& c : audioCalls("play2d")) n += c.path == path;
        return n;
    }
    // A sprite without a texture gives an empty string, so a path check on it fails as an
    // expectation and does not crash the run.
    static std::string texturePathOf(const SpriteEx* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    static bool endsWith(const std::string& s, const std::string& tail) {
        // The length test has to come first: the sizes are unsigned, and a tail longer than s
        // would wrap the subtraction round to a huge start position, for which compare throws.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

using Shown = std::vector<int>;

TEST_F(ClipAniPlayerTest, LoopingShowsEachSequenceForItsDurationAndSoundsAtEachRedraw) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPlayerType(), kx::BaseAniPlayer::kClipPlayer);
    // Sequence 0 lasts two steps, 1 and 2 one step each, so a round takes four steps and the fifth
    // is back at 0. A duration counts steps, not the seconds passed to update.
    EXPECT_EQ(stepShown(p, 6), (Shown{0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(plays("sounds/pop.ogg"), 2u);
    EXPECT_EQ(p->getStepCount(), 6);
    EXPECT_FALSE(p->isPlayOver());
    p->setEnablePlaySound(false);
    // Four steps are a full round, so every sequence of the action comes up again, whichever
    // carries the sound. The count staying at 2 therefore shows the muting and not a silent
    // stretch.
    stepShown(p, 4);
    EXPECT_EQ(plays("sounds/pop.ogg"), 2u);
}

TEST_F(ClipAniPlayerTest, PlayedOnceItStaysOnTheLastSequenceAndReportsOnce) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps, kx::PlayOnce);
    ASSERT_NE(p, nullptr);
    int overs = 0;
    // Starts as a non-null address so that the later check for nullptr proves the function was
    // called with null; a pointer that began as null would pass even if nothing had been handed
    // over.
    void* argument = &overs;
    p->setPlayOverFunction([&](void* a) {
        ++overs;
        argument = a;
    });
    // The action's four steps run out on sequence 2, which then stays. The four further steps must
    // not report again, hence one call for eight steps.
    EXPECT_EQ(stepShown(p, 8), (Shown{0, 0, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(argument, nullptr);
    EXPECT_TRUE(p->isPlayOver());
    // Setting the sequence again clears the over flag and plays on from there.
    p->setSequenceID(1);
    EXPECT_FALSE(p->isPlayOver());
    // One step of 1 and one of 2 reach the end again. The second report shows that setSequenceID
    // keeps the play-over function while it clears the flag.
    EXPECT_EQ(stepShown(p, 3), (Shown{1, 2, 2}));
    EXPECT_EQ(overs, 2);
}

TEST_F(ClipAniPlayerTest, BackwardStartsAtTheLastSequenceAndLoopsDown) {
    ClipAniPlayer* p = dancer(aniplayer_test::kFourSteps);
    ASSERT_NE(p, nullptr);
    // Turning the direction on a living player with true as the second argument also moves it to
    // the far end: four sequences, so index 3. Creating a player backward does not do this, as the
    // next part shows.
    p->setPlayType(kx::PlayBackward, true);
    EXPECT_EQ(p->getSequenceID(), 3);
    // Each sequence of this action lasts one step, so the list falls by one a step, and after 0
    // the loop wraps to the last index, 3.
    EXPECT_EQ(stepShown(p, 6), (Shown{3, 2, 1, 0, 3, 2}));

    // Created backward, it starts at the sequence it is given.
    EXPECT_EQ(dancer(aniplayer_test::kFourSteps, kx::PlayOnce, kx::PlayBackward)->getSequenceID(), 0);
    ClipAniPlayer* once = dancer(aniplayer_test::kFourSteps, kx::PlayOnce, kx::PlayBackward, 3);
    ASSERT_NE(once, nullptr);
    int overs = 0;
    once->setPlayOverFunction([&](void*) { ++overs; });
    // Played once backward, the end is sequence 0: it is reached after three steps, held from then
    // on, and reported a single time.
    EXPECT_EQ(stepShown(once, 6), (Shown{3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(overs, 1);
}

TEST_F(ClipAniPlayerTest, StateTwoHoldsTheSequenceAndReportsAtEveryStep) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps, kx::PlayPaused, kx::PlayForward, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isPlayOver());
    // The over flag is not set by creation in this state; it takes a step. A delta of 0 is enough,
    // as a step counts as one whatever time it is given.
    p->update(0);
    EXPECT_TRUE(p->isPlayOver());
    int overs = 0;
    // Set after the first step, so the count below covers exactly the five steps of stepShown.
    // Unlike the once state, which reports at its end only, this one reports at each of them.
    p->setPlayOverFunction([&](void*) { ++overs; });
    EXPECT_EQ(stepShown(p, 5), (Shown{2, 2, 2, 2, 2}));
    EXPECT_EQ(overs, 5);
    EXPECT_FLOAT_EQ(p->getElapsed(), 0);
}

TEST_F(ClipAniPlayerTest, LoopingFromALaterSequenceGoesRoundTheWholeAction) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps, kx::PlayLoop, kx::PlayForward, 2);
    ASSERT_NE(p, nullptr);
    // The start sequence matters for the first round only: after 2 the loop goes to 0 and not back
    // to 2, and 0 takes its two steps as usual.
    EXPECT_EQ(stepShown(p, 7), (Shown{2, 0, 0, 1, 2, 0, 0}));
}

TEST_F(ClipAniPlayerTest, AOneSequenceActionIsDrawnAndSoundedOnce) {
    ClipAniPlayer* p = dancer(aniplayer_test::kOneStep);
    ASSERT_NE(p, nullptr);
    // With a single sequence the loop has nowhere to go, so later steps need no redraw. As the
    // sound goes with the redraw, five steps play it once, and the sprites keep what the first
    // step gave them.
    EXPECT_EQ(stepShown(p, 5), (Shown{0, 0, 0, 0, 0}));
    EXPECT_EQ(plays("sounds/ding.ogg"), 1u);
    EXPECT_FALSE(p->isNeedRefresh());
    ASSERT_FALSE(p->getChildSprites().empty());
    EXPECT_TRUE(p->getChildSprites()[0]->isVisible());
}

TEST_F(ClipAniPlayerTest, ASelfUpdatingPlayerStepsOncePerDrawnFrameOnly) {
    ClipAniPlayer* p = ClipAniPlayer::create(aniplayer_test::kDancer, aniplayer_test::kThreeSteps, 0, true,
                                             kx::PlayLoop, kx::PlayForward);
    ASSERT_NE(p, nullptr);
    // The player has no parent yet, and frames are about to run. This reference keeps it alive
    // until addChild has taken one of its own; only then may it be released, so the order of the
    // two calls below matters.
    p->retain();
    harness.step(5);  // not in the scene: never drawn
    EXPECT_EQ(p->getStepCount(), 0);
    p->update(1.f / 60);  // the owner's update does not step it either
    EXPECT_EQ(p->getStepCount(), 0);
    scene->addChild(p);
    p->release();
    harness.step(3);
    EXPECT_EQ(p->getStepCount(), 3);
    // Three drawn frames make three steps: two use up sequence 0, the third uses up 1, and the
    // player stands on 2.
    EXPECT_EQ(p->getSequenceID(), 2);
    // Self-update hangs on being drawn, so hiding the player freezes its animation as well; the
    // step count stays at 3.
    p->setVisible(false);
    harness.step(3);
    EXPECT_EQ(p->getStepCount(), 3);
    // A camera that does not show it neither draws nor steps it.
    p->setVisible(true);
    // The player stays visible here and only its camera mask changes, which tells a frame that
    // skips it by camera from one that skips it for being hidden.
    p->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::USER1));
    harness.step(3);
    EXPECT_EQ(p->getStepCount(), 3);
}

TEST_F(ClipAniPlayerTest, AHandSteppedPlayerWaitsWhileItsParentIsHiddenWhenAsked) {
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    ClipAniPlayer* p = ClipAniPlayer::create(aniplayer_test::kDancer, 0, 0, false, kx::PlayLoop, kx::PlayForward);
    ASSERT_NE(p, nullptr);
    parent->addChild(p);
    parent->setVisible(false);
    // Without the request below, a hidden parent does not matter to a player stepped by hand: the
    // count goes to 1.
    p->update(0);
    EXPECT_EQ(p->getStepCount(), 1);
    p->setStopWhenParentHidden(true);
    p->update(0);
    EXPECT_EQ(p->getStepCount(), 1);
    parent->setVisible(true);
    p->update(0);
    // The step refused while the parent was hidden is not made up for: three calls to update leave
    // the count at 2.
    EXPECT_EQ(p->getStepCount(), 2);
}

TEST_F(ClipAniPlayerTest, TheExtraDurationLengthensTheCurrentSequenceOnce) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    p->setExDuration(2);
    // Sequence 0 lasts 2 + 2 = 4 steps this once. The extra is used up when the sequence ends, so
    // 1 and 2 keep their single step and the next round has the normal length.
    EXPECT_EQ(stepShown(p, 7), (Shown{0, 0, 0, 0, 1, 2, 0}));
    EXPECT_EQ(p->getExDuration(), 0);
    // Whether the elapsed time, as it stands, has reached the length.
    EXPECT_EQ(p->getSequenceID(), 0);
    EXPECT_FLOAT_EQ(p->getElapsed(), 1);
    EXPECT_FALSE(p->isNeedUpdateSequence());
    // The player has spent one step of the two in sequence 0. An extra of -1 shortens the length
    // to 1, which the elapsed 1 has reached, so the answer turns true without a step being made.
    p->setExDuration(-1);
    EXPECT_TRUE(p->isNeedUpdateSequence());
    p->setExDuration(0);
    // Setting the sequence also starts its time again. With the elapsed 1 carried over, sequence 0
    // would end after a single step and the list below would read 0, 1, 2.
    p->setSequenceID(0);
    p->setPlayRate(0.5f);
    EXPECT_FLOAT_EQ(p->getPlayRate(), 0.5f);
    EXPECT_EQ(stepShown(p, 3), (Shown{0, 0, 1}));  // the rate does not change the speed
}

TEST_F(ClipAniPlayerTest, ModulesArePlacedByTheirTransformCode) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    // The sprites are made ahead for the largest frame of the data and reused by each sequence, so
    // an index here is a place in the frame's list of modules and not a fixed image.
    ASSERT_EQ(p->getChildSprites().size(), 3u);  // the largest frame places three modules
    p->update(0);
    const SpriteEx* s = p->getChildSprites()[0];
    EXPECT_TRUE(s->isVisible());
    EXPECT_FLOAT_EQ(s->getRotation(), 270);
    EXPECT_FALSE(s->isFlippedX());
    // Code 1 turns the 40 by 30 module on its side, so it takes up 30 by 40. The position is its
    // centre: x is 10 + 30 / 2 = 25, y is -(20 + 40 / 2) = -40, since the data counts y downward
    // and the scene upward.
    EXPECT_EQ(s->getPosition(), engine::Vec2(25, -40));
    EXPECT_TRUE(s->getTextureRect().equals(engine::Rect(0, 0, 40, 30)));
    EXPECT_FLOAT_EQ(s->getScaleX(), 1);
    EXPECT_EQ(s->getDisplayedOpacity(), 255);
    EXPECT_TRUE(endsWith(texturePathOf(s), "vfs/red.png"));
    // The frame shown places one module. The sprites left over must be hidden, or they would go on
    // showing what a larger frame put in them.
    EXPECT_FALSE(p->getChildSprites()[1]->isVisible());
    EXPECT_FALSE(p->getChildSprites()[2]->isVisible());
    // The z order equals the index, so modules later in the list are drawn over earlier ones.
    EXPECT_EQ(p->getChildSprites()[0]->getLocalZOrder(), 0);
    EXPECT_EQ(p->getChildSprites()[2]->getLocalZOrder(), 2);
}

TEST_F(ClipAniPlayerTest, AFlippedPlayerMirrorsCodesAndOffsets) {
    ClipAniPlayer* p = dancer(aniplayer_test::kMirrored);
    ASSERT_NE(p, nullptr);
    // Set before the first step, since the modules are given their places when the step draws
    // them.
    p->setFlippedX(true);
    p->update(0);
    const SpriteEx* s = p->getChildSprites()[0];
    // Code 0 shows as code 4: mirrored, x = -x - width.
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_FLOAT_EQ(s->getRotation(), 0);
    EXPECT_EQ(s->getPosition(), engine::Vec2(-30, -35));

    // Code 1 shows as code 6 (mirrored, 90 degrees), its sides traded.
    ClipAniPlayer* turned = dancer(aniplayer_test::kThreeSteps);
    turned->setFlippedX(true);
    turned->update(0);
    const SpriteEx* t = turned->getChildSprites()[0];
    EXPECT_TRUE(t->isFlippedX());
    EXPECT_FLOAT_EQ(t->getRotation(), 90);
    // The turned module is 30 wide, so x = 10 becomes -10 - 30 = -40, and half the width, 15,
    // leads to the centre at -25. Only x is mirrored; y stays at -40 as in the unflipped case.
    EXPECT_EQ(t->getPosition(), engine::Vec2(-40 + 15, -40));
}

TEST_F(ClipAniPlayerTest, ColourTransformsTintTurnAndScale) {
    ClipAniPlayer* p = dancer(aniplayer_test::kOneStep);
    ASSERT_NE(p, nullptr);
    p->update(0);
    const SpriteEx* s = p->getChildSprites()[0];
    // Opacity, colour, angle and scale all come from the one colour transform of the module; the
    // two scales differ so that a mix-up of the axes would show.
    EXPECT_EQ(s->getOpacity(), 128);
    EXPECT_EQ(s->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(s->getRotation(), 30);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.5f);
    EXPECT_EQ(s->getPosition(), engine::Vec2(8, -8));
    // Flipped, the angle turns the other way.
    p->setFlippedX(true);
    // The action has one sequence, already drawn, so a plain step would leave the sprites alone.
    // The new angle, 360 - 30 = 330, shows that flipping itself asks for a redraw.
    p->update(0);
    EXPECT_FLOAT_EQ(s->getRotation(), 330);
}

TEST_F(ClipAniPlayerTest, BlendingIsAdditiveForListedImagesThenCustomThenPremultiplied) {
    ClipAniPlayer* p = dancer(aniplayer_test::kFourSteps, kx::PlayLoop, kx::PlayForward, 2);
    ASSERT_NE(p, nullptr);
    p->update(0);
    const auto& sprites = p->getChildSprites();
    // The order of choice is: additive if the image is listed for it, else the custom function if
    // one is set, else premultiplied alpha. A custom function thus never overrides a listed image.
    EXPECT_EQ(sprites[0]->getBlendFunc(), engine::BlendFunc::ADDITIVE);  // glow
    EXPECT_EQ(sprites[1]->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(sprites[1]->getPosition(), engine::Vec2(5 + 8, -5 - 8));
    p->setCustomBlendFunc(engine::BlendFunc::DISABLE);
    // The step above used up the one-step sequence 2 and moved the player on. Going back to it
    // redraws the same two modules, now with the custom function set.
    p->setSequenceID(2);
    p->update(0);
    EXPECT_EQ(sprites[0]->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(sprites[1]->getBlendFunc(), engine::BlendFunc::DISABLE);
}

TEST_F(ClipAniPlayerTest, SuitsAndTranslationsChooseTheImage) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    const SpriteEx* s = p->getChildSprites()[0];
    // -1 means that no suit is chosen. 0 is a real choice, the first alternative, so the two must
    // not be confused when testing for "none".
    EXPECT_EQ(p->getSuitChangeID(0), -1);
    p->setSuitChange(0, 0);
    EXPECT_EQ(p->getSuitChangeID(0), 0);
    p->update(0);
    EXPECT_TRUE(endsWith(texturePathOf(s), "vfs/red_alt.png"));

    // An alternative the image does not have keeps the image.
    p->setSuitChange(0, 3);
    // Sequence 0 lasts two steps and has been drawn already, so the next step alone would not
    // redraw it. Setting the sequence again forces the redraw that picks the image anew; the same
    // is done after each change below.
    p->setSequenceID(0);
    p->update(0);
    EXPECT_TRUE(endsWith(texturePathOf(s), "vfs/red.png"));

    // Translated paths; the suit's path is taken as it is.
    std::vector<std::string> asked;
    p->setI18nFunc(
        [&](const std::string& path) {
            asked.push_back(path);
            // The answer is the same for any path, so a sprite that shows another image than blue
            // cannot have got its path through this function.
            return std::string("vfs/blue.png");
        },
        "ignored");
    // Takes the suit off again, so that the image's own path is used and is passed to the
    // function.
    p->setSuitChange(0, -1);
    p->setSequenceID(0);
    p->update(0);
    // One redraw with one module asks exactly once, and with the path as it stands in the data.
    EXPECT_EQ(asked, std::vector<std::string>{"vfs/red.png"});
    EXPECT_TRUE(endsWith(texturePathOf(s), "vfs/blue.png"));
    p->setSuitChangeMap({{0, 0}});
    p->setSequenceID(0);
    p->update(0);
    EXPECT_TRUE(endsWith(texturePathOf(s), "vfs/red_alt.png"));
    p->clearSuitChangeData();
    EXPECT_EQ(p->getSuitChangeID(0), -1);
}

TEST_F(ClipAniPlayerTest, TexturesFilterLinearlyUnlessTurnedOff) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    p->update(0);
    const engine::Texture2D* texture = p->getChildSprites()[0]->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getTexParameters().minFilter, GL_LINEAR);
    // A static switch shared by all players. It is read when a sequence is drawn, so the texture
    // already in use changes its filter only with the next redraw.
    ClipAniPlayer::sUseAntialiasTextures_ = false;
    p->setSequenceID(0);
    p->update(0);
    // Put back straight after the step, before the checks, so that players made later filter
    // linearly again.
    ClipAniPlayer::sUseAntialiasTextures_ = true;
    EXPECT_EQ(texture->getTexParameters().minFilter, GL_NEAREST);
    EXPECT_EQ(texture->getTexParameters().magFilter, GL_NEAREST);
}

TEST_F(ClipAniPlayerTest, PackedImagesComeFromTheirBinFiles) {
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    const auto png = testsupport::encodePng(testsupport::solidPixels(64, 32, {0, 255, 0, 255}), 64, 32);
    // Only the .bin file is added here, and its picture is a plain green one of 64 by 32. The data
    // still names red.png; the player has to change the ending itself when images are packed.
    assets.add("vfs/red.bin", aniplayer_test::bytesOf(datawriter::PackedImageWriter::packFile(png)));
    config->packedImages = true;
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    p->update(0);
    // The configuration is a singleton that outlives this test, so the switch goes back as soon as
    // the step has loaded the image.
    config->packedImages = false;
    const SpriteEx* s = p->getChildSprites()[0];
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(endsWith(texturePathOf(s), "vfs/red.bin"));
}

TEST_F(ClipAniPlayerTest, ASequenceOutsideTheActionStartsWhereAutoSetSequenceWould) {
    struct Case {
        int sequence;
        kx::AniPlayType type;
        int start;
    };
    // The action has sequences 0 to 2. Numbers outside that range fall to the end where the
    // direction begins: 7 and -1 forward to 0, 3 backward to 2. A valid number is kept, as 1 is
    // backward.
    for (const Case& c : {Case{7, kx::PlayForward, 0}, Case{-1, kx::PlayForward, 0}, Case{3, kx::PlayBackward, 2},
                          Case{1, kx::PlayBackward, 1}}) {
        SCOPED_TRACE(c.sequence);
        ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps, kx::PlayLoop, c.type, c.sequence);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getSequenceID(), c.start);
        // The same rule has to hold on all three ways in: creation, setSequenceID and
        // resetAnimation.
        p->setSequenceID(c.sequence);
        EXPECT_EQ(p->getSequenceID(), c.start);
        p->resetAnimation(kx::AnimationID(aniplayer_test::kDancer, aniplayer_test::kThreeSteps, c.sequence, false,
                                          kx::PlayLoop, c.type));
        EXPECT_EQ(p->getSequenceID(), c.start);
        // The result is not looked at; the steps only prove that the player can run on from the
        // corrected start.
        stepShown(p, 4);
    }
}

TEST_F(ClipAniPlayerTest, ActionsOutOfRangeOrWithoutSequencesNeverAdvance) {
    for (int action : {99, -1}) {
        SCOPED_TRACE(action);
        ClipAniPlayer* p = dancer(action);
        ASSERT_NE(p, nullptr);
        // The number of an unknown action is accepted, and create still gives a player. It has no
        // sequence to time, so neither the sequence nor the elapsed time moves.
        EXPECT_EQ(stepShown(p, 3), (Shown{0, 0, 0}));
        EXPECT_FLOAT_EQ(p->getElapsed(), 0);
        // Frame 0 is shown, without a sound; its boxes are frame 0's.
        EXPECT_TRUE(p->getChildSprites()[0]->isVisible());
        EXPECT_EQ(p->getChildSprites()[0]->getPosition(), engine::Vec2(25, -40));
        EXPECT_TRUE(p->getCollisionBox().equals(engine::Rect(0, 0, 10, 10)));
        EXPECT_FALSE(p->isKeyFrameDataNeedToDeal());
        EXPECT_FALSE(p->isNeedUpdateSequence());
    }
    EXPECT_TRUE(audioCalls("play2d").empty());
    // An action that exists but is empty differs from an unknown one: nothing is shown at all. All
    // four pairs of direction and state are tried, since each finds its first and last sequence in
    // its own way.
    for (kx::AniPlayType type : {kx::PlayForward, kx::PlayBackward}) {
        for (kx::AniPlayState state : {kx::PlayLoop, kx::PlayOnce}) {
            ClipAniPlayer* p = dancer(aniplayer_test::kNoSequences, state, type);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->getSequenceCount(), 0);
            EXPECT_EQ(stepShown(p, 3), (Shown{0, 0, 0}));
            // Even when played once it is never over: with no sequence there is no end to reach,
            // so an owner waiting for the end would wait for good.
            EXPECT_FALSE(p->isPlayOver());
            for (const SpriteEx* s : p->getChildSprites()) EXPECT_FALSE(s->isVisible());
            EXPECT_EQ(p->getGoAttackSequenceFrame(), 10000);
        }
    }
}

TEST_F(ClipAniPlayerTest, ModulesImagesAndTransformsTheDataLacksHideOrDoNothing) {
    ClipAniPlayer* p = dancer(aniplayer_test::kDamaged);
    ASSERT_NE(p, nullptr);
    // One step draws all three faulty modules. Each is judged by itself, so the two that cannot be
    // shown do not keep the third from appearing.
    p->update(0);
    const auto& sprites = p->getChildSprites();
    EXPECT_FALSE(sprites[0]->isVisible());  // image 5
    EXPECT_FALSE(sprites[1]->isVisible());  // module 9
    ASSERT_TRUE(sprites[2]->isVisible());   // colour transform 7: none
    // A colour transform that is not there counts as none: full opacity, white and scale 1, and
    // the module stays visible.
    EXPECT_EQ(sprites[2]->getOpacity(), 255);
    EXPECT_EQ(sprites[2]->getColor(), engine::Color3B::WHITE);
    EXPECT_FLOAT_EQ(sprites[2]->getScaleX(), 1);

    ClipAniPlayer* lost = dancer(aniplayer_test::kLostFrame);
    ASSERT_NE(lost, nullptr);
    stepShown(lost, 3);
    for (const SpriteEx* s : lost->getChildSprites()) EXPECT_FALSE(s->isVisible());
}

TEST_F(ClipAniPlayerTest, AnImageThatDoesNotLoadHidesItsSprite) {
    // Removed before the player is made, so that the image is already missing when the first step
    // asks for it.
    assets.remove("vfs/blue.png");
    ClipAniPlayer* p = dancer(aniplayer_test::kFourSteps, kx::PlayLoop, kx::PlayForward, 2);
    ASSERT_NE(p, nullptr);
    p->update(0);
    EXPECT_TRUE(p->getChildSprites()[0]->isVisible());   // glow
    EXPECT_FALSE(p->getChildSprites()[1]->isVisible());  // blue
    // The player is not self-updating, so this frame draws what the step above prepared and does
    // not move it on.
    harness.step();
    for (const engine::DrawRecord& d : harness.director()->getRenderer()->getDraws())
        EXPECT_NE(d.owner, p->getChildSprites()[1]);
}

TEST_F(ClipAniPlayerTest, AResetToOtherDataWaitsForTheEngineThreadWhileThePlayerLives) {
    classes.push_back({false, 0, 0, 0, "other"});
    loadClasses();
    datawriter::ActorWriter other = aniplayer_test::dancerActor();
    // Three more modules for frame 0 make four in all, one more than the dancer's largest frame.
    // The four sprites expected later prove that they were rebuilt for the new data.
    other.frames[0].modules.push_back({0, 2, 0, 0, 0, 0, -1, 0});
    other.frames[0].modules.push_back({0, 2, 0, 0, 0, 0, -1, 0});
    other.frames[0].modules.push_back({0, 2, 0, 0, 0, 0, -1, 0});
    assets.add("ANIMATION/other.actor", aniplayer_test::bytesOf(other.build()));
    const kx::AnimationID otherId(5, aniplayer_test::kFourSteps, 1, false, kx::PlayOnce);

    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps);
    ASSERT_NE(p, nullptr);
    const auto before = p->getData();
    p->resetAnimation(otherId);
    // The call has returned, yet the old data is still in place: a change of data is only queued,
    // and the next engine frame carries it out.
    EXPECT_EQ(p->getData(), before);
    harness.step();
    EXPECT_NE(p->getData(), before);
    EXPECT_EQ(p->getAniClass(), 5);
    EXPECT_EQ(p->getActionID(), aniplayer_test::kFourSteps);
    // The new id has self-update off, so the frame that ran the queue did not step the player, and
    // the sequence is the very one asked for.
    EXPECT_EQ(p->getSequenceID(), 1);
    EXPECT_EQ(p->getPlayState(), kx::PlayOnce);
    EXPECT_EQ(p->getChildSprites().size(), 4u);

    // A player gone before the queue runs leaves the call nothing to do.
    ClipAniPlayer* gone = dancer(aniplayer_test::kThreeSteps);
    gone->resetAnimation(kx::AnimationID(aniplayer_test::kDancer, 0));  // the same data: at once
    gone->resetAnimation(otherId);
    gone->removeFromParent();
    harness.step();

    // A class without clip data changes nothing.
    p->resetAnimation(kx::AnimationID(aniplayer_test::kKnight, 0));
    harness.step();
    // Looked at after a frame, so that a queued change would have shown by now too.
    EXPECT_EQ(p->getAniClass(), 5);
}

TEST_F(ClipAniPlayerTest, ClonesStartWhereTheOriginalIs) {
    ClipAniPlayer* p = dancer(aniplayer_test::kFourSteps, kx::PlayOnce, kx::PlayBackward, 3);
    ASSERT_NE(p, nullptr);
    // One backward step from 3, so the original stands on 2. The copy has to start there and not
    // at 3, where the original was created.
    p->update(0);
    p->setFlippedX(true);
    p->setSuitChange(0, 0);
    p->setScale(2, 3);
    p->setRotation(45);
    auto* copy = static_cast<ClipAniPlayer*>(p->clone(false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getData(), p->getData());
    EXPECT_EQ(copy->getAniClass(), aniplayer_test::kDancer);
    EXPECT_EQ(copy->getSequenceID(), 2);
    EXPECT_EQ(copy->getPlayState(), kx::PlayOnce);
    EXPECT_EQ(copy->getPlayType(), kx::PlayBackward);
    EXPECT_TRUE(copy->isFlippedX());
    // The argument of clone decides on self-update; the other values checked here are taken from
    // the original.
    EXPECT_FALSE(copy->isSelfUpdate());
    EXPECT_EQ(copy->getSuitChangeID(0), 0);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
    EXPECT_FLOAT_EQ(copy->getRotation(), 45);
    EXPECT_EQ(copy->getChildSprites().size(), p->getChildSprites().size());
}

TEST_F(ClipAniPlayerTest, ResetGoesBackToTheInitialActionsFirstSequence) {
    ClipAniPlayer* p = dancer(aniplayer_test::kFourSteps);
    ASSERT_NE(p, nullptr);
    stepShown(p, 2);
    // The sequence argument is ignored as well when the action stays the same and the call is not
    // forced; otherwise the player would jump from 2 to 0.
    p->setActionID(aniplayer_test::kFourSteps, false, 0);  // unforced, the same action: nothing
    EXPECT_EQ(p->getSequenceID(), 2);
    p->reset();
    EXPECT_EQ(p->getSequenceID(), 0);
    EXPECT_TRUE(p->isNeedRefresh());
    p->setActionID(aniplayer_test::kThreeSteps, false, 0);
    // A change of action also moves the point reset returns to: from here on it is the new action,
    // not the one the player was created with.
    EXPECT_EQ(p->getInitActionID(), aniplayer_test::kThreeSteps);
    EXPECT_EQ(p->getSequenceCount(), 3);
    EXPECT_EQ(p->getSequenceCount(aniplayer_test::kFourSteps), 4);
    // An action number that does not exist has 0 sequences, so a caller may loop over the count
    // without checking the number first.
    EXPECT_EQ(p->getSequenceCount(42), 0);
    EXPECT_EQ(p->getActionCount(), 8);
}

TEST_F(ClipAniPlayerTest, KeyFrameDataOfTheCurrentSequence) {
    ClipAniPlayer* p = dancer(aniplayer_test::kMirrored);
    ASSERT_NE(p, nullptr);
    // The key frame data can be read before any step; it belongs to the current sequence and not
    // to what has been drawn.
    EXPECT_TRUE(p->isKeyFrameDataNeedToDeal());
    EXPECT_EQ(p->getKeyFrameBaseData(1), 5);
    EXPECT_TRUE(p->isKeyFrameBaseDataExist(1));
    EXPECT_FALSE(p->isKeyFrameBaseDataExist(0));
    EXPECT_EQ(p->getKeyFrameCustomData(7), 70);
    EXPECT_TRUE(p->isKeyFrameCustomDataExist(7));
    EXPECT_TRUE(p->getKeyFrameCustomZoneData(2).equals(engine::Rect(1, 2, 3, 4)));
    EXPECT_TRUE(p->isKeyFrameCustomZoneDataExist(2));
    // A missing zone is returned as a rectangle of four -1, not as an empty one. Use the Exist
    // query to tell missing from present.
    EXPECT_TRUE(p->getKeyFrameCustomZoneData(3).equals(engine::Rect(-1, -1, -1, -1)));
    EXPECT_EQ(p->getKeyFrameBaseData(aniplayer_test::kThreeSteps, 0, 1), 0);
    // The overloads with an action and a sequence read the data directly, wherever the player
    // stands; sequence 1 below lacks the value that sequence 0 has.
    EXPECT_EQ(p->getKeyFrameCustomData(aniplayer_test::kMirrored, 0, 7), 70);
    EXPECT_TRUE(p->isKeyFrameCustomZoneDataExist(aniplayer_test::kMirrored, 0, 2));
    EXPECT_FALSE(p->isKeyFrameCustomDataExist(aniplayer_test::kMirrored, 1, 7));
    EXPECT_TRUE(p->isKeyFrameBaseDataExist(aniplayer_test::kMirrored, 0, 1));
    EXPECT_TRUE(p->getAttackBox().equals(engine::Rect(5, 5, 10, 20)));
}

TEST_F(ClipAniPlayerTest, FramesToTheNextAttack) {
    ClipAniPlayer* p = dancer(aniplayer_test::kToAttack, kx::PlayOnce);
    ASSERT_NE(p, nullptr);
    // Counts the steps left before the sequence with the attack: 2 for sequence 0 and 3 for
    // sequence 1. Steps already spent in the current sequence are taken off, which gives 1 + 3
    // after one step.
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 2 + 3);
    p->update(0);
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 1 + 3);
    p->update(0);
    EXPECT_EQ(p->getSequenceID(), 1);
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 3);
    stepShown(p, 3);
    EXPECT_EQ(p->getSequenceID(), 2);
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 0);
    ClipAniPlayer* none = dancer(aniplayer_test::kThreeSteps);
    // 10000 stands for "no attack ahead". It is an ordinary number, so callers that look for the
    // nearest attack must allow for it.
    EXPECT_EQ(none->getGoAttackSequenceFrame(), 10000);
}

// An action may claim more sequences than the file holds; the search for the
// next attack stops at the first one missing instead of reading it (found by
// fuzzing).
TEST_F(ClipAniPlayerTest, FramesToTheNextAttackStopAtAMissingSequence) {
    datawriter::ActorWriter w = aniplayer_test::dancerActor();
    datawriter::ActorWriter::Sequence first;
    first.duration = 2;
    // The last field claims four sequences while one is given. Being the last action, it has
    // nothing behind it that could be read in their place.
    w.actions.push_back({0, {first}, {}, uint8_t{4}});  // the last sequences of the file: 3 of the 4 are missing
    // The changed file has to be in place before the player is created, as creation loads it.
    assets.add("ANIMATION/dancer.actor", aniplayer_test::bytesOf(w.build()));
    ClipAniPlayer* p = dancer(static_cast<int>(w.actions.size()) - 1, kx::PlayOnce);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getSequenceCount(), 4);
    // The sequence that exists lasts 2 steps and holds no attack. Those 2 steps are not returned
    // as a distance; the result is the same as for an action without any attack.
    EXPECT_EQ(p->getGoAttackSequenceFrame(), 10000);
}

TEST_F(ClipAniPlayerTest, DebugBoxesAndCustomZonesAreRedrawnEveryStep) {
    ClipAniPlayer* p = dancer(aniplayer_test::kMirrored);
    ASSERT_NE(p, nullptr);
    p->setShowColAtkBoxRect(true);
    engine::DrawNode* collision = p->getCollisionBoxNode();
    engine::DrawNode* attack = p->getAttackBoxNode();
    ASSERT_NE(collision, nullptr);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(collision->getLocalZOrder(), ClipAniPlayer::kBoxZOrder);
    EXPECT_FLOAT_EQ(collision->getLineWidth(), 2);
    p->setShowCustomZoneBox(2, true, engine::Color4F(0, 0, 1, 1));
    p->setShowCustomZoneBox(3, true, engine::Color4F(1, 1, 0, 1));
    p->update(0);
    ASSERT_EQ(attack->getLines().size(), 4u);
    // The attack box (5, 5, 10, 20) from (5, -5) to (15, -25).
    std::vector<engine::Vec2> corners;
    // A box is four lines, each starting at another corner, so the start points alone give all the
    // corners, in whatever order they were drawn.
    for (const auto& line : attack->getLines()) corners.push_back(line.from);
    EXPECT_NE(std::find(corners.begin(), corners.end(), engine::Vec2(5, -5)), corners.end());
    EXPECT_NE(std::find(corners.begin(), corners.end(), engine::Vec2(15, -25)), corners.end());
    EXPECT_EQ(collision->getLines().size(), 4u);
    ASSERT_NE(p->getCustomZoneNode(2), nullptr);
    EXPECT_EQ(p->getCustomZoneNode(2)->getLines().size(), 4u);
    EXPECT_TRUE(p->getCustomZoneNode(3)->getLines().empty());  // no zone of that type
    // Flipped, x becomes -(x + w): (-15, -5).
    p->setFlippedX(true);
    p->update(0);
    corners.clear();
    for (const auto& line : attack->getLines()) corners.push_back(line.from);
    EXPECT_NE(std::find(corners.begin(), corners.end(), engine::Vec2(-15, -5)), corners.end());
    // Still four lines after the second step, not eight: each step clears the node before drawing
    // the box again.
    EXPECT_EQ(attack->getLines().size(), 4u);

    // The same flag changes nothing; force makes new nodes.
    p->setShowColAtkBoxRect(true);
    EXPECT_EQ(p->getAttackBoxNode(), attack);
    p->setShowColAtkBoxRect(true, true);
    EXPECT_NE(p->getAttackBoxNode(), attack);
    // Switching the boxes off only hides the nodes, which can still be fetched. A custom zone
    // switched off below loses its node altogether.
    p->setShowColAtkBoxRect(false);
    EXPECT_FALSE(p->getAttackBoxNode()->isVisible());
    p->setShowCustomZoneBox(2, false, engine::Color4F());
    EXPECT_EQ(p->getCustomZoneNode(2), nullptr);
    // Rebuilding the children makes the zone nodes again.
    engine::DrawNode* zone3 = p->getCustomZoneNode(3);
    p->initAllPlayerAniChildren();
    EXPECT_NE(p->getCustomZoneNode(3), zone3);
    EXPECT_EQ(p->getCustomZoneNode(3)->getParent(), p);
    p->update(0);
}

TEST_F(ClipAniPlayerTest, CustomShadersGiveEverySpriteAStateOfItsOwn) {
    assets.add("shader/test.fsh", "uniform float u_level;\nvoid main() {}\n");
    ClipAniPlayer* p = dancer(aniplayer_test::kFourSteps, kx::PlayLoop, kx::PlayForward, 2);
    ASSERT_NE(p, nullptr);
    p->setUseCustomFSHShader("shader/test.fsh");
    EXPECT_TRUE(p->isCascadeOpacityEnabled());
    const auto& sprites = p->getChildSprites();
    engine::GLProgramState* a = sprites[0]->getGLProgramState();
    engine::GLProgramState* b = sprites[1]->getGLProgramState();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The states must differ: a state carries uniform values, and with a shared one they could not
    // be set for one sprite alone.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->getGLProgram()->declaresUniform("u_level"));
    p->update(0);
    EXPECT_EQ(sprites[0]->getGLProgramState(), a);  // kept through the texture change
    p->setUniformFloat("u_level", 0.25f);
    p->setUniformVec4("u_tint", engine::Vec4(1, 2, 3, 4));
    p->setUniformInt("u_mode", 3);
    // The setters of the player write to every sprite's state. The shader declares only u_level,
    // yet u_mode can be read back too, since the state keeps the value by name.
    for (engine::GLProgramState* s : {a, b}) {
        ASSERT_NE(s->getUniformValue("u_level"), nullptr);
        EXPECT_FLOAT_EQ(s->getUniformValue("u_level")->floatValue, 0.25f);
        EXPECT_EQ(s->getUniformValue("u_mode")->intValue, 3);
    }
    harness.step();
    bool drawnWithIt = false;
    for (const engine::DrawRecord& d : harness.director()->getRenderer()->getDraws())
        drawnWithIt = drawnWithIt || d.programState == a;
    EXPECT_TRUE(drawnWithIt);

    // A shader that does not load keeps the states; a given state goes to all.
    p->setUseCustomFSHShader("shader/missing.fsh");
    EXPECT_EQ(sprites[0]->getGLProgramState(), a);
    engine::GLProgramState* given = kx::SingletonT<ShaderManager>::getInstance()->getOrCreateWithGLProgram(
        "shader/test.fsh", false);
    p->setGLProgramState(given);
    // Here the sprites do share a state, as the caller has handed over one for them all.
    for (const SpriteEx* s : sprites) EXPECT_EQ(s->getGLProgramState(), given);
    p->setGLProgramState(nullptr);
    // Null clears only the player's own entry; the sprites keep the state they had.
    EXPECT_EQ(sprites[2]->getGLProgramState(), given);
    EXPECT_EQ(p->getBaseGLProgramState(), nullptr);
}

TEST_F(ClipAniPlayerTest, APlayOverFunctionMayLetGoOfThePlayer) {
    ClipAniPlayer* p = dancer(aniplayer_test::kThreeSteps, kx::PlayPaused);
    ASSERT_NE(p, nullptr);
    // The function replaces itself and then still reads its captured p, and it takes the player
    // out of the scene that holds it. The step must therefore keep both the function and the
    // player alive until the call has returned.
    p->setPlayOverFunction([p](void*) {
        p->setPlayOverFunction(nullptr);
        p->removeFromParent();
    });
    p->update(0);
    harness.step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
