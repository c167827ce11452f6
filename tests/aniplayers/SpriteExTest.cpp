// The clip player's sprite: its texture setter around custom shaders and its
// drawing with a remembered visibility answer.
#include <gtest/gtest.h>

#include "AniPlayerFixture.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/effects/SpriteEx.h"

using kx::SpriteEx;

namespace {

class SpriteExTest : public aniplayer_test::AniPlayerTest {
protected:
    engine::Texture2D* texture(const char* path) const { return harness.director()->getTextureCache()->addImage(path); }
    size_t drawsOf(const engine::Node* node) const {
        size_t n = 0;
        for (const engine::DrawRecord& d : harness.director()->getRenderer()->getDraws()) n += d.owner == node;
        return n;
    }
};

TEST_F(SpriteExTest, ANewSpriteIsEmptyAndDrawsNothing) {
    SpriteEx* s = SpriteEx::create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    scene->addChild(s);
    harness.step();
    EXPECT_EQ(drawsOf(s), 0u);
}

TEST_F(SpriteExTest, TheTextureSetterKeepsACustomShadersState) {
    SpriteEx* s = SpriteEx::create();
    engine::GLProgramState* custom = engine::GLProgramState::create(
        engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_COLOR));
    s->setGLProgramState(custom);
    engine::Texture2D* red = texture("vfs/red.png");
    s->setTextureWithCustomGLShader(red, "shader/any.fsh");
    EXPECT_EQ(s->getTexture(), red);
    EXPECT_EQ(s->getGLProgramState(), custom);
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);  // a premultiplied picture

    // Without a shader name the plain sprite shader comes back; null is the white texture.
    s->setTextureWithCustomGLShader(nullptr, "");
    EXPECT_EQ(s->getTexture(), harness.director()->getTextureCache()->getWhiteTexture());
    EXPECT_EQ(s->getGLProgramState(), engine::GLProgramState::getOrCreateWithGLProgramName(
                                          engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // The same texture again leaves the blending as it was set.
    s->setBlendFunc(engine::BlendFunc::ADDITIVE);
    s->setTextureWithCustomGLShader(harness.director()->getTextureCache()->getWhiteTexture(), "x");
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::ADDITIVE);
}

TEST_F(SpriteExTest, DrawsOnlyWhileItsBoxMeetsTheVisibleArea) {
    SpriteEx* s = SpriteEx::create();
    s->setTextureWithCustomGLShader(texture("vfs/blue.png"), "");
    s->setTextureRect(engine::Rect(0, 0, 16, 16));
    scene->addChild(s);
    engine::Renderer* renderer = harness.director()->getRenderer();
    renderer->setVisibleRect(engine::Rect(0, 0, 100, 100));
    s->setPosition(50, 50);
    harness.step();
    EXPECT_EQ(drawsOf(s), 1u);
    harness.step();  // nothing changed: the answer found last time
    EXPECT_EQ(drawsOf(s), 1u);
    s->setPosition(500, 500);
    harness.step();
    EXPECT_EQ(drawsOf(s), 0u);
    harness.step();
    EXPECT_EQ(drawsOf(s), 0u);
    // The visible area moved over it.
    renderer->setVisibleRect(engine::Rect(400, 400, 200, 200));
    harness.step();
    EXPECT_EQ(drawsOf(s), 1u);
    renderer->setVisibleRect(engine::Rect());
}

}  // namespace
