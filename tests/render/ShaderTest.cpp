/*
 * Checks how shader programs, the program cache and the uniform states behave, from source text to
 * the relink that follows a recreated renderer. Several tests build programs from one shared
 * fragment source, then query them directly, store them in the cache by name, or wrap them in a
 * state that holds uniform values until it is applied. The cache is reached through a singleton,
 * so a test can meet programs that an earlier one added. Relink checks therefore compare with a GL
 * id read just before the step, not with a fixed number.
 */
#include <gtest/gtest.h>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLProgramStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "support/DirectorHarness.h"

using namespace engine;

namespace {
// Mixes the declaration forms that the uniform listing must cope with: plain ones, one with a lowp
// qualifier, and a line that names both resolution and the array offsets. main reads _DissolveMap
// alone, so the other uniforms are declared but unused.
const char* kFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D _DissolveMap;
uniform float _DissolveThreshold;
uniform lowp vec4 _Color;
uniform vec2 resolution, offsets[4];
void main() { gl_FragColor = texture2D(_DissolveMap, v_texCoord); }
)";
}  // namespace

TEST(GLProgram, KeepsSourcesAndListsDeclaredUniforms) {
    GLProgram* p = GLProgram::createWithByteArrays(GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP, kFrag);
    ASSERT_NE(p, nullptr);
    // This extra reference keeps p alive through the checks; the release at the end gives it back.
    p->retain();
    EXPECT_TRUE(p->isLinked());
    EXPECT_EQ(p->getFragmentShaderSource(), kFrag);
    // offsets is asked for without its [4]. u_PMatrix does not occur in kFrag, so the listing must
    // take in more than the fragment source.
    for (const char* u : {"_DissolveMap", "_DissolveThreshold", "_Color", "resolution", "offsets", "u_PMatrix"})
        EXPECT_TRUE(p->declaresUniform(u)) << u;
    // A varying is no uniform, even though the fragment source declares it beside them.
    EXPECT_FALSE(p->declaresUniform("v_texCoord"));
    EXPECT_EQ(p->getUniformLocation("missing"), -1);
    EXPECT_GE(p->getUniformLocation("_Color"), 0);
    // An empty source, a null source and unreadable files all give null, so a caller has to test
    // the pointer before using the program.
    EXPECT_EQ(GLProgram::createWithByteArrays("", kFrag), nullptr);
    EXPECT_EQ(GLProgram::createWithByteArrays(nullptr, kFrag), nullptr);
    EXPECT_EQ(GLProgram::createWithFilenames("/nonexistent.vsh", "/nonexistent.fsh"), nullptr);
    p->release();
}

TEST(GLProgramCache, BuiltInProgramsAreMadeOnceByName) {
    auto* cache = GLProgramCache::getInstance();
    GLProgram* noMvp = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(noMvp, nullptr);
    // Same name, same pointer: the second lookup must not build another program.
    EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), noMvp);
    EXPECT_EQ(noMvp->getVertexShaderSource(), GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP);
    GLProgram* mvp = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_NE(mvp, nullptr);
    EXPECT_NE(mvp, noMvp);
    EXPECT_EQ(cache->getGLProgram("no such program"), nullptr);

    GLProgram* own = GLProgram::createWithByteArrays(GLProgram::VERT_POSITION_TEXTURE_COLOR, kFrag);
    cache->addGLProgram(own, "dissolve");
    EXPECT_EQ(cache->getGLProgram("dissolve"), own);
    // The GL id is read before the reload because the object stays the same while its id changes.
    // A program the test added itself must be relinked too, not just the built-in ones.
    const GLuint before = own->getProgram();
    cache->reloadDefaultGLPrograms();
    EXPECT_TRUE(own->isLinked());
    EXPECT_NE(own->getProgram(), before);
}

TEST(GLProgramState, StoresEveryUniformKind) {
    GLProgramState* s = GLProgramState::create(GLProgram::createWithByteArrays(GLProgram::VERT_POSITION_TEXTURE_COLOR, kFrag));
    ASSERT_NE(s, nullptr);
    auto* tex = new Texture2D();
    // i, v3, m and fv are not declared in kFrag; the state stores values by name whether or not
    // the program has such a uniform.
    s->setUniformInt("i", 7);
    s->setUniformFloat("_DissolveThreshold", 0.25f);
    s->setUniformVec2("resolution", Vec2(64, 32));
    s->setUniformVec3("v3", Vec3(1, 2, 3));
    s->setUniformVec4("_Color", Vec4(0, 0, 0, 0.5f));
    s->setUniformMat4("m", Mat4::createTranslation(1, 2, 3));
    s->setUniformTexture("_DissolveMap", tex);
    const float fv[3] = {1, 2, 3};
    s->setUniformFloatv("fv", 3, fv);

    EXPECT_EQ(s->getUniformValue("i")->intValue, 7);
    EXPECT_EQ(s->getUniformValue("i")->type, UniformValue::Type::INT);
    EXPECT_FLOAT_EQ(s->getUniformValue("_DissolveThreshold")->floatValue, 0.25f);
    EXPECT_EQ(s->getUniformValue("resolution")->vec2Value, Vec2(64, 32));
    EXPECT_EQ(s->getUniformValue("v3")->vec3Value, Vec3(1, 2, 3));
    EXPECT_EQ(s->getUniformValue("_Color")->vec4Value, Vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(s->getUniformValue("m")->mat4Value, Mat4::createTranslation(1, 2, 3));
    EXPECT_EQ(s->getUniformValue("_DissolveMap")->texture, tex);
    EXPECT_EQ(s->getUniformValue("fv")->floats, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(s->getUniformValue("never set"), nullptr);
    // One reference from new and one from the state make 2.
    EXPECT_EQ(tex->getReferenceCount(), 2u);  // the state holds the texture

    // Re-setting keeps one slot; a kind change replaces the value.
    s->setUniformFloat("_DissolveThreshold", 0.75f);
    EXPECT_FLOAT_EQ(s->getUniformValue("_DissolveThreshold")->floatValue, 0.75f);
    // Storing a float under the texture's name must drop the state's reference, so the count falls
    // from 2 to 1.
    s->setUniformFloat("_DissolveMap", 1.f);
    EXPECT_EQ(tex->getReferenceCount(), 1u);
    EXPECT_EQ(s->getUniformValue("_DissolveMap")->texture, nullptr);
    // Eight different names were set above. Setting _DissolveThreshold and _DissolveMap a second
    // time adds no slot.
    EXPECT_EQ(s->getUniformCount(), 8u);
    tex->release();
}

TEST(GLProgramState, SharedPerProgramUnlessCreatedOrCloned) {
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), shared);
    // Lookup by name and lookup by program lead to the same shared state, so a uniform set through
    // one is seen through the other.
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(shared->getGLProgram()), shared);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("unknown"), nullptr);
    EXPECT_EQ(GLProgramState::create(nullptr), nullptr);

    GLProgramState* own = GLProgramState::create(shared->getGLProgram());
    EXPECT_NE(own, shared);
    own->setUniformFloat("a", 1.f);
    GLProgramState* copy = own->clone();
    // The clone starts from own's values but has its own storage: writing 2 here must leave own's
    // 1 as it was, while both keep pointing to one program.
    copy->setUniformFloat("a", 2.f);
    EXPECT_FLOAT_EQ(own->getUniformValue("a")->floatValue, 1.f);
    EXPECT_FLOAT_EQ(copy->getUniformValue("a")->floatValue, 2.f);
    EXPECT_EQ(copy->getGLProgram(), own->getGLProgram());
}

TEST(GLProgramState, CallbacksRunWhenApplied) {
    GLProgramState* s = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    int calls = 0;
    // The lambda holds calls and s by reference, so it may run only while this test's locals
    // exist.
    s->setUniformCallback("time", [&](GLProgram* p, const UniformValue*) {
        EXPECT_EQ(p, s->getGLProgram());
        ++calls;
    });
    s->apply(Mat4::IDENTITY);
    s->apply(Mat4::IDENTITY);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s->getApplyCount(), 2u);
}

TEST(Renderer, RecreatedEventReachesListenersAndRelinksPrograms) {
    testsupport::DirectorHarness harness;
    GLProgram* p = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    const GLuint before = p->getProgram();
    int calls = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener("event_renderer_recreated",
                                                                          [&](EventCustom*) { ++calls; });
    // The count is checked straight after this call with no frame in between, so listeners must be
    // called before it returns.
    Renderer::notifyRendererRecreated();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(p->isLinked());
    EXPECT_NE(p->getProgram(), before);
}
