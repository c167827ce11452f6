/*
 * Stores uniform values by name for one program and runs callback uniforms when applied. Each
 * setter goes through slot, which finds or creates the entry and sets its type, so a name has one
 * current kind of value. The state owns a reference to its program and to each bound texture.
 * States from getOrCreateWithGLProgram come from a cache and are shared, so a value set there
 * reaches all who use that state; create and clone give separate ones.
 */
#include "engine/render/GLProgramState.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* s = new GLProgramState();
    if (s->init(program)) {
        s->autorelease();
        return s;
    }
    s->release();
    return nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return GLProgramStateCache::getInstance()->getGLProgramState(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& programName) {
    GLProgram* p = GLProgramCache::getInstance()->getGLProgram(programName);
    return p ? getOrCreateWithGLProgram(p) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& programName, Texture2D* texture) {
    // A state of its own when a texture is bound, so that the shared one is left alone.
    GLProgram* p = GLProgramCache::getInstance()->getGLProgram(programName);
    if (!p) return nullptr;
    if (!texture) return getOrCreateWithGLProgram(p);
    GLProgramState* s = create(p);
    if (s) s->setUniformTexture("u_Texture0", texture);
    return s;
}

GLProgramState::GLProgramState() = default;

GLProgramState::~GLProgramState() {
    for (auto& [n, u] : _uniforms)
        if (u.texture) u.texture->release();
    if (_program) _program->release();
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    setGLProgram(program);
    return true;
}

GLProgramState* GLProgramState::clone() const {
    auto* s = new GLProgramState();
    s->init(_program);
    s->_uniforms = _uniforms;
    // The map copy duplicated only the pointers; the clone's destructor will release them, so it
    // needs references of its own.
    for (auto& [n, u] : s->_uniforms)
        if (u.texture) u.texture->retain();
    // Continues the numbering, so a texture added to the clone does not reuse a copied unit.
    s->_nextTextureUnit = _nextTextureUnit;
    s->autorelease();
    return s;
}

void GLProgramState::setGLProgram(GLProgram* program) {
    if (program == _program) return;
    if (program) program->retain();
    if (_program) _program->release();
    _program = program;
}

UniformValue& GLProgramState::slot(const std::string& name, UniformValue::Type type) {
    UniformValue& u = _uniforms[name];
    // Only entries of type TEXTURE hold a texture reference, and changing the type gives it up. A
    // new entry starts as FLOAT with no texture.
    if (u.type != type && u.texture) {
        u.texture->release();
        u.texture = nullptr;
    }
    u.type = type;
    return u;
}

void GLProgramState::setUniformInt(const std::string& name, int value) { slot(name, UniformValue::Type::INT).intValue = value; }
void GLProgramState::setUniformFloat(const std::string& name, float value) {
    slot(name, UniformValue::Type::FLOAT).floatValue = value;
}
void GLProgramState::setUniformFloatv(const std::string& name, std::size_t count, const float* values) {
    auto& u = slot(name, UniformValue::Type::FLOATV);
    // With null values the count is ignored and the list becomes empty.
    u.floats.assign(values, values + (values ? count : 0));
}
void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) { slot(name, UniformValue::Type::VEC2).vec2Value = value; }
void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) { slot(name, UniformValue::Type::VEC3).vec3Value = value; }
void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) { slot(name, UniformValue::Type::VEC4).vec4Value = value; }
void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) { slot(name, UniformValue::Type::MAT4).mat4Value = value; }

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    // Worked out before slot runs, since slot creates the entry and sets its type. The first
    // texture uniform gets unit 1 and the next 2; swapping the texture under the first name keeps
    // unit 1.
    const bool isNew = _uniforms.find(name) == _uniforms.end() || _uniforms[name].type != UniformValue::Type::TEXTURE;
    auto& u = slot(name, UniformValue::Type::TEXTURE);
    if (isNew) u.textureUnit = _nextTextureUnit++;
    if (u.texture == texture) return;
    if (texture) texture->retain();
    if (u.texture) u.texture->release();
    u.texture = texture;
}

void GLProgramState::setUniformCallback(const std::string& name,
                                        const std::function<void(GLProgram*, const UniformValue*)>& callback) {
    slot(name, UniformValue::Type::CALLBACK).callback = callback;
}

// The pointer stays valid for the state's lifetime, because no method erases entries, but later
// setters change what it shows.
const UniformValue* GLProgramState::getUniformValue(const std::string& name) const {
    auto it = _uniforms.find(name);
    return it == _uniforms.end() ? nullptr : &it->second;
}

void GLProgramState::apply(const Mat4&) {
    ++_applyCount;
    // Callbacks run in name order, as the map is sorted.
    for (auto& [n, u] : _uniforms)
        if (u.type == UniformValue::Type::CALLBACK && u.callback) u.callback(_program, &u);
}

}  // namespace engine
