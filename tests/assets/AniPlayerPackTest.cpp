// The pack's animation classes through the animation players, as the game
// runs them (packed clip images on): every action of every class with a file
// plays for 300 frames and draws; the second clip animation is what its
// source says; the pack's dissolve shader and plist particle system load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/SamplePack.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationData.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/Particle.h"
#include "orvelCore/effects/ShaderManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "orvelCore/effects/SpriteEx.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;

namespace {

// Plays the compiled sample pack's animation classes in a running scene and checks what reaches
// the renderer. SetUp mounts the pack, empties the caches, loads the class table and switches
// packed images on before it starts the scene. The tests then add nodes to that scene, step the
// harness and trace draw records back to their node through the parent chain. The caches, the
// scene data and the config are singletons that outlive a test, so TearDown resets the caches and
// the flag for whatever runs next.
class AniPlayerPack : public ::testing::Test {
protected:
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        // A failed assertion here ends SetUp and gtest skips the test body, though TearDown still
        // runs. The empty check is needed because front() on an empty list is undefined.
        ASSERT_TRUE(pack.compiled) << (pack.errors.empty() ? std::string() : pack.errors.front());
        root = std::make_unique<AssetRootScope>(pack.dir);
        // Emptied after the asset root has changed, so that entries loaded under an earlier root
        // can't answer for the pack's files.
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
        ASSERT_TRUE(scenes()->initWithFile("Scene/scene.config"));
        config()->packedImages = true;
        scene = harness.runScene();
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the caches let go of their data while the
        // harness still exists.
        config()->packedImages = false;
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
    }
    static kx::EditorDataManager* cache() { return kx::SingletonT<kx::EditorDataManager>::getInstance(); }
    static kx::SceneCommonDataManager* scenes() { return kx::SingletonT<kx::SceneCommonDataManager>::getInstance(); }
    static kx::GlobleConfig* config() { return kx::SingletonT<kx::GlobleConfig>::getInstance(); }

    // Counts the draw records owned by the given node or anything beneath it. A record owned by a
    // grandchild climbs grandchild, child, root and adds one; a record without an owner adds
    // nothing. The parameter hides the fixture member of the same name.
    size_t drawsBelow(const engine::Node* root) const {
        size_t n = 0;
        for (const engine::DrawRecord& d : harness.director()->getRenderer()->getDraws())
            for (auto* node = static_cast<const engine::Node*>(d.owner); node; node = node->getParent())
                if (node == root) {
                    ++n;
                    break;
                }
        return n;
    }

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    // Held by pointer because the pack's directory is known only once SetUp has it. Declared after
    // the harness, it is destroyed before it.
    std::unique_ptr<AssetRootScope> root;
    engine::Scene* scene = nullptr;
};

TEST_F(AniPlayerPack, EveryActionOfEveryClassWithAFilePlaysAndDraws) {
    // Counted so that the test can't pass by skipping every class.
    int players = 0;
    for (int id = 0; id < scenes()->getActorClassCount(); ++id) {
        const kx::AnimationID first(id, 0);
        const int kind = kx::BaseAniPlayer::getPlayerType(first);
        SCOPED_TRACE(scenes()->getAniFileNameByClassID(id));
        // The two entry points must agree: a class reported as having no player also gets null
        // from create.
        if (kind == kx::BaseAniPlayer::kNoPlayer) {
            EXPECT_EQ(kx::AniPlayer::create(first), nullptr);
            continue;
        }
        // Made only to learn the number of actions; it never joins the scene.
        kx::AniPlayer* probe = kx::AniPlayer::create(first);
        ASSERT_NE(probe, nullptr);
        const int actions = probe->getPlayer()->getActionCount();
        EXPECT_GT(actions, 0);
        for (int action = 0; action < actions; ++action) {
            SCOPED_TRACE(action);
            // Each action gets a new player, so its step count starts at zero, and it loops so
            // that short actions still fill all the frames.
            kx::AniPlayer* player = kx::AniPlayer::create(kx::AnimationID(id, action, 0, true, kx::PlayLoop));
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->getPlayerType(), kind);
            scene->addChild(player);
            size_t framesDrawn = 0;
            for (int frame = 0; frame < 300; ++frame) {
                harness.step();
                // The comparison adds 0 or 1 however many records there are, so a total of 300
                // means that no single frame was blank.
                framesDrawn += drawsBelow(player) > 0;
                // Also guards the cast below, which is valid for clip players only.
                if (kind != kx::BaseAniPlayer::kClipPlayer) continue;
                // Every module a clip frame places shows: its image loaded from the packed file.
                auto* clip = static_cast<kx::ClipAniPlayer*>(player->getPlayer());
                const kx::AnimationData& data = *clip->getData();
                const auto* sequence = data.getSequence(action, clip->getSequenceID());
                ASSERT_NE(sequence, nullptr);
                const kx::AnimationData::Frame* shown = data.getFrame(sequence->frameIndex);
                ASSERT_NE(shown, nullptr);
                int visible = 0;
                // Counts visible sprites instead of taking the list's size, since the list may
                // also hold hidden ones.
                for (const kx::SpriteEx* s : clip->getChildSprites()) visible += s->isVisible();
                EXPECT_EQ(visible, shown->moduleCount) << "frame " << frame;
            }
            EXPECT_EQ(framesDrawn, 300u);
            if (kind == kx::BaseAniPlayer::kClipPlayer) {
                auto* clip = static_cast<kx::ClipAniPlayer*>(player->getPlayer());
                // One update per harness step: 300 steps must give exactly 300.
                EXPECT_EQ(clip->getStepCount(), 300);
                for (const kx::SpriteEx* s : clip->getChildSprites())
                    if (s->isVisible()) {
                        ASSERT_NE(s->getTexture(), nullptr);
                        // The path shows that the picture came from a packed file and not from a
                        // loose image.
                        EXPECT_NE(s->getTexture()->getPath().find(".bin"), std::string::npos);
                    }
            }
            // Taken out so that finished players don't pile up in the scene and go on being
            // stepped.
            player->removeFromParent();
            ++players;
        }
    }
    EXPECT_GE(players, 6);
    EXPECT_FALSE(log.contains("not found"));
    EXPECT_FALSE(log.contains("Failed"));
}

TEST_F(AniPlayerPack, TheStarPopIsWhatItsSourceSays) {
    const int id = scenes()->getClassIDByAniFileName("star_pop");
    EXPECT_EQ(id, 9);
    auto data = cache()->getAnimationDataBy(id);
    ASSERT_NE(data, nullptr);
    // Fatal on a mismatch, because the lines below dereference sequences 0 to 2.
    ASSERT_EQ(data->getSequenceCount(0), 3);
    EXPECT_EQ(data->getSequence(0, 0)->duration, 2);
    EXPECT_EQ(data->getSequence(0, 1)->duration, 1);
    EXPECT_EQ(data->getSequence(0, 2)->duration, 1);
    EXPECT_EQ(data->getSequence(0, 0)->soundIndex, 6);
    EXPECT_EQ(data->getSequence(0, 2)->soundIndex, 0);
    // The choice is made by image path; the same split shows below as one premultiplied and one
    // additive sprite.
    EXPECT_TRUE(scenes()->isImageNeedBlendAdditive(data->getImage(0)->path));
    EXPECT_FALSE(scenes()->isImageNeedBlendAdditive(data->getImage(1)->path));

    // Shown: the second frame turns the ribbon and tints, turns and grows the star;
    // the third mirrors both and fades the star.
    auto* player = kx::ClipAniPlayer::create(id, 0, 1, false, kx::PlayLoop, kx::PlayForward);
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    // Called directly instead of through the harness, so the number of steps is exact. The player
    // starts at sequence 1, and this first update shows it.
    player->update(0);
    const auto& sprites = player->getChildSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FLOAT_EQ(sprites[0]->getRotation(), 270);
    EXPECT_EQ(sprites[0]->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_FLOAT_EQ(sprites[1]->getRotation(), 30);
    EXPECT_FLOAT_EQ(sprites[1]->getScaleX(), 1.5f);
    EXPECT_EQ(sprites[1]->getColor(), engine::Color3B(255, 176, 64));
    EXPECT_EQ(sprites[1]->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    // No time passes, yet the player moves on: it counts updates. Sequence 1 lasts one update, so
    // this second one shows sequence 2.
    player->update(0);
    EXPECT_TRUE(sprites[0]->isFlippedX());
    EXPECT_FLOAT_EQ(sprites[0]->getRotation(), 180);
    EXPECT_TRUE(sprites[1]->isFlippedX());
    EXPECT_EQ(sprites[1]->getOpacity(), 0x80);
}

TEST_F(AniPlayerPack, TheDissolveShaderAndTheSparkleParticlesLoad) {
    ShaderManager shaders;
    engine::GLProgramState* dissolve = shaders.getOrCreateWithGLProgram("shader/dissolve.fsh", false);
    ASSERT_NE(dissolve, nullptr);
    for (const char* uniform : {"_DissolveMap", "_DissolveThreshold", "_Color"})
        EXPECT_TRUE(dissolve->getGLProgram()->declaresUniform(uniform)) << uniform;

    engine::ParticleSystemQuad* sparkle = kx::Particle::create("particle/sparkle.plist");
    ASSERT_NE(sparkle, nullptr);
    ASSERT_NE(sparkle->getTexture(), nullptr);
    // This is the system's capacity; the living count further down depends on emission, so there
    // only more than zero is asked.
    EXPECT_EQ(sparkle->getTotalParticles(), 40);
    scene->addChild(sparkle);
    // Gives the emitter frames in which to release particles before they are counted.
    harness.step(30);
    EXPECT_GT(sparkle->getParticleCount(), 0);
    EXPECT_GT(drawsBelow(sparkle), 0u);
    EXPECT_FALSE(log.contains("not found"));
}

}  // namespace
