// The blurred sprite: its shader, its uniforms and the rebuild when the
// renderer is recreated.
#include <gtest/gtest.h>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "orvelCore/ui/SpriteBlur.h"
#include "support/DirectorHarness.h"

TEST(SpriteBlur, TheBlurShaderWithItsUniforms) {
    testsupport::DirectorHarness harness;
    engine::RenderTexture* texture = engine::RenderTexture::create(64, 32);
    ASSERT_NE(texture, nullptr);
    // The blur takes its size from the sprite it is given. The 64 by 32 texture shows up both as
    // the content size and as the "resolution" uniform.
    SpriteBlur* blur = SpriteBlur::create(texture->getSprite(), 16.0f, 4.0f);
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->getContentSize(), engine::Size(64, 32));
    engine::GLProgramState* state = blur->getGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->getGLProgram()->isLinked());
    for (const char* uniform : {"resolution", "blurRadius", "sampleNum"})
        EXPECT_TRUE(state->getGLProgram()->declaresUniform(uniform)) << uniform;
    EXPECT_EQ(state->getUniformValue("resolution")->vec2Value, engine::Vec2(64, 32));
    EXPECT_FLOAT_EQ(state->getUniformValue("blurRadius")->floatValue, 16.0f);
    EXPECT_FLOAT_EQ(state->getUniformValue("sampleNum")->floatValue, 4.0f);

    // The setters write into the program state in use, so the pointer fetched before them already
    // shows the new values.
    blur->setBlurRadius(8.0f);
    blur->setBlurSampleNum(2.0f);
    EXPECT_FLOAT_EQ(state->getUniformValue("blurRadius")->floatValue, 8.0f);
    EXPECT_FLOAT_EQ(state->getUniformValue("sampleNum")->floatValue, 2.0f);

    // A recreated renderer gets a new program state with the same values.
    blur->retain();
    // The sprite must keep its own copy of the values, because the new state has to be filled from
    // somewhere. The radius comes back as the 8 set last, not the 16 given to create.
    engine::Renderer::notifyRendererRecreated();
    engine::GLProgramState* rebuilt = blur->getGLProgramState();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, state);
    EXPECT_FLOAT_EQ(rebuilt->getUniformValue("blurRadius")->floatValue, 8.0f);
    blur->release();
    engine::Renderer::notifyRendererRecreated();  // the freed sprite listens no more
}

// Each way of creating the sprite gives null when its source is missing: a null sprite, a null
// texture or a path that names no file. Callers have to check the result before use.
TEST(SpriteBlur, NothingToBlurGivesNull) {
    testsupport::DirectorHarness harness;
    EXPECT_EQ(SpriteBlur::create(nullptr, 16.0f, 4.0f), nullptr);
    EXPECT_EQ(SpriteBlur::createWithTexture(nullptr, 16.0f, 4.0f), nullptr);
    EXPECT_EQ(SpriteBlur::create("no/such/file.png"), nullptr);
}
