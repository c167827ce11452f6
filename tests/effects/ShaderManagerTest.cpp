// The shader cache: sources read once, fresh or kept program states, the
// two-source form, and the shader sprite ShaderNode.
#include <gtest/gtest.h>

#include <string>

#include "EffectsFixture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/effects/ShaderManager.h"
#include "orvelCore/effects/ShaderNode.h"

namespace {

// Asks a shader cache for programs and checks which parts are shared between asks. The cache holds
// two things apart: source text by name, kept on every successful read, and program states, kept
// under a fragment's name only when the caller asks for it. Identity of the returned pointers
// tells a kept state from a fresh one, and a declared uniform tells which source a program was
// built from. The last tests use ShaderNode, a sprite that carries such a program and can run a
// set-up function on each update.
class ShaderManagerTest : public effects_test::EffectsTest {
protected:
    // A member, so each test starts with an empty cache.
    ShaderManager shaders;
};

TEST_F(ShaderManagerTest, UncachedAsksReadTheSourceOnceAndGiveFreshStates) {
    engine::GLProgramState* first = shaders.getOrCreateWithGLProgram("shader/glow.fsh", false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shaders.checkShaderSourceCached("shader/glow.fsh"));
    // Reading the source does not keep the state when the second argument is false.
    EXPECT_FALSE(shaders.checkShaderGLProgramStateCached("shader/glow.fsh"));
    // Gone from the disk, the kept source still serves.
    assets.remove("shader/glow.fsh");
    engine::GLProgramState* second = shaders.getOrCreateWithGLProgram("shader/glow.fsh", false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Not just the states but the programs differ, so uniforms set through one do not reach the
    // other.
    EXPECT_NE(first->getGLProgram(), second->getGLProgram());
    EXPECT_EQ(second->getGLProgram()->getFragmentShaderSource(), effects_test::kGlowShader);
    // A fragment asked for alone is paired with the engine's standard vertex shader.
    EXPECT_EQ(second->getGLProgram()->getVertexShaderSource(),
              engine::GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_TRUE(second->getGLProgram()->declaresUniform("u_level"));
    EXPECT_EQ(shaders.getCachedShaderSource("shader/glow.fsh"), effects_test::kGlowShader);
}

TEST_F(ShaderManagerTest, CachedAsksGiveTheKeptState) {
    engine::GLProgramState* kept = shaders.getOrCreateWithGLProgram("shader/glow.fsh", true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/glow.fsh", true), kept);
    EXPECT_EQ(shaders.getCachedGLProgramState("shader/glow.fsh"), kept);
    // An uncached ask ignores the state already kept under the same name and builds another.
    EXPECT_NE(shaders.getOrCreateWithGLProgram("shader/glow.fsh", false), kept);
    // Kept beyond the frame's autorelease pool.
    harness.step(2);
    // The cache has to hold its own reference: without one, the state would be released with the
    // frame's pool and kept would dangle here.
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/glow.fsh", true)->getGLProgram(), kept->getGLProgram());
}

TEST_F(ShaderManagerTest, GivenSourcesAndStatesAndMissingShaders) {
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/missing.fsh", false), nullptr);
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("", true), nullptr);
    // A failed read leaves no entry behind, and asking for its source gives an empty string.
    EXPECT_FALSE(shaders.checkShaderSourceCached("shader/missing.fsh"));
    EXPECT_EQ(shaders.getCachedShaderSource("shader/missing.fsh"), "");
    // A source can be registered under any name, with no file behind it.
    shaders.addShaderSource("inline", "uniform float u_a;\nvoid main() {}\n");
    engine::GLProgramState* state = shaders.getOrCreateWithGLProgram("inline", false);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->getGLProgram()->declaresUniform("u_a"));
    // Adding a source under a used name replaces it, so the next uncached program declares u_b.
    // States behave the other way round, as checked below.
    shaders.addShaderSource("inline", "uniform float u_b;\nvoid main() {}\n");
    EXPECT_TRUE(shaders.getOrCreateWithGLProgram("inline", false)->getGLProgram()->declaresUniform("u_b"));
    // An empty file makes no program.
    assets.add("shader/empty.fsh", "");
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/empty.fsh", false), nullptr);

    // The first state kept under a key stays.
    engine::GLProgramState* a = shaders.getOrCreateWithGLProgram("inline", false);
    engine::GLProgramState* b = shaders.getOrCreateWithGLProgram("inline", false);
    shaders.addShaderProgramState("key", a);
    shaders.addShaderProgramState("key", b);
    // A null state is not stored, so the key stays unknown.
    shaders.addShaderProgramState("null", nullptr);
    EXPECT_EQ(shaders.getCachedGLProgramState("key"), a);
    EXPECT_FALSE(shaders.checkShaderGLProgramStateCached("null"));
}

TEST_F(ShaderManagerTest, AVertexAndFragmentPairIsOneProgramUnderBothNames) {
    engine::GLProgramState* state = shaders.getOrCreateWithGLProgram("shader/plain.vsh", "shader/glow.fsh", false);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram()->getVertexShaderSource(), effects_test::kPlainVertex);
    // Unlike a fragment alone, a pair gives the same state again even when asked uncached.
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/plain.vsh", "shader/glow.fsh", false), state);
    // The key for a pair is the two names joined without a separator. The first uncached asks do
    // not enter it among the kept states; the ask with true does, and with the same state.
    EXPECT_FALSE(shaders.checkShaderGLProgramStateCached("shader/plain.vshshader/glow.fsh"));
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/plain.vsh", "shader/glow.fsh", true), state);
    EXPECT_TRUE(shaders.checkShaderGLProgramStateCached("shader/plain.vshshader/glow.fsh"));
    EXPECT_TRUE(shaders.checkShaderSourceCached("shader/plain.vsh"));
    // One missing source is enough to give null, even though the fragment is already cached.
    EXPECT_EQ(shaders.getOrCreateWithGLProgram("shader/missing.vsh", "shader/glow.fsh", false), nullptr);
}

TEST_F(ShaderManagerTest, SpritesTakeAStateOfTheFragment) {
    engine::Sprite* sprite = engine::Sprite::create("img/dot.png");
    ASSERT_NE(sprite, nullptr);
    engine::GLProgramState* plain = sprite->getGLProgramState();
    // A shader that cannot be found leaves the sprite with the state it had.
    shaders.initGLProgram(sprite, "shader/missing.fsh");
    EXPECT_EQ(sprite->getGLProgramState(), plain);
    shaders.initGLProgram(sprite, "shader/glow.fsh");
    ASSERT_NE(sprite->getGLProgramState(), plain);
    EXPECT_TRUE(sprite->getGLProgramState()->getGLProgram()->declaresUniform("u_level"));
    // A null sprite must be accepted without a crash; there is nothing else to check.
    shaders.initGLProgram(nullptr, "shader/glow.fsh");
}

TEST_F(ShaderManagerTest, ShaderNodesAreSpritesWithTheirShaderAndASetUpEachUpdate) {
    int calls = 0;
    engine::Sprite* seen = nullptr;
    // Writes the running call count into the uniform, so the value read back later proves both
    // that the function ran and that it reached this node's state.
    const ShaderNode::SetUpFunction setUp = [&](engine::Sprite* s) {
        ++calls;
        seen = s;
        s->getGLProgramState()->setUniformFloat("u_level", float(calls));
    };
    ShaderNode* node = ShaderNode::create("img/dot.png", "shader/glow.fsh", setUp);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getFshFileName(), "shader/glow.fsh");
    EXPECT_EQ(node->getContentSize(), engine::Size(8, 8));
    EXPECT_TRUE(node->getGLProgramState()->getGLProgram()->declaresUniform("u_level"));
    scene->addChild(node);
    harness.step(3);
    EXPECT_EQ(calls, 0);  // only while the owner schedules the update
    node->scheduleUpdate();
    harness.step(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(seen, node);
    // Three frames gave three calls, and the last one wrote 3.
    EXPECT_FLOAT_EQ(node->getGLProgramState()->getUniformValue("u_level")->floatValue, 3);

    // A missing image gives no node at all, while a missing shader, further down, still gives one.
    EXPECT_EQ(ShaderNode::create("img/missing.png", "shader/glow.fsh", setUp), nullptr);
    ShaderNode* empty = ShaderNode::create("shader/glow.fsh", nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    // Called directly because the node is not in the scene; it must do nothing when the function
    // is null.
    empty->update(0);  // no set-up function

    engine::Texture2D* dot = harness.director()->getTextureCache()->addImage("img/dot.png");
    ShaderNode* part = ShaderNode::create(dot, engine::Rect(0, 0, 4, 2), "shader/missing.fsh", setUp);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), engine::Size(4, 2));
    // The node falls back to a program without u_level when its fragment file is missing.
    EXPECT_FALSE(part->getGLProgramState()->getGLProgram()->declaresUniform("u_level"));
    ShaderNode* whole = ShaderNode::create(dot, "shader/glow.fsh", setUp);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getTexture(), dot);
}

TEST_F(ShaderManagerTest, AShaderNodesTextureChangesAloneAndNeverToNull) {
    ShaderNode* node = ShaderNode::create("img/dot.png", "shader/glow.fsh", nullptr);
    ASSERT_NE(node, nullptr);
    engine::GLProgramState* state = node->getGLProgramState();
    assets.add("img/big.png", effects_test::pngBytes(32, 16, {0, 0, 0, 255}));
    engine::Texture2D* big = harness.director()->getTextureCache()->addImage("img/big.png");
    node->setTexture(big);
    EXPECT_EQ(node->getTexture(), big);
    // The new texture is 32 x 16, but the node keeps the 8 x 8 size it was created with, and its
    // shader state too.
    EXPECT_EQ(node->getContentSize(), engine::Size(8, 8));
    EXPECT_EQ(node->getGLProgramState(), state);
    node->setTexture(nullptr);
    // Setting null is ignored and the last texture stays.
    EXPECT_EQ(node->getTexture(), big);
    node->setFshFileName("shader/plain.vsh");
    node->setGLFunc(nullptr);
    // Rebuilds the program from the new file name. The vertex file serves as a fragment here only
    // because its text is easy to tell from the first shader's.
    node->initGLProgram();
    EXPECT_EQ(node->getGLProgramState()->getGLProgram()->getFragmentShaderSource(), effects_test::kPlainVertex);
}

}  // namespace
