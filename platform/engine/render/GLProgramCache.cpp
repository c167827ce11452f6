/*
 * Maps names to shader programs and owns one reference to each. A lookup returns the stored
 * program or falls through to makeBuiltin, which builds, links and stores one for a known built-in
 * name. Programs added by hand go into the same map, so one stored under a built-in name is found
 * instead of the built-in.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"

namespace engine {

namespace {
GLProgramCache* gInstance = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!gInstance) gInstance = new GLProgramCache();
    return gInstance;
}

void GLProgramCache::destroyInstance() {
    if (gInstance) gInstance->release();
    gInstance = nullptr;
}

GLProgramCache::GLProgramCache() = default;

GLProgramCache::~GLProgramCache() {
    // Matches the reference from new in makeBuiltin or from retain in addGLProgram.
    for (auto& [k, p] : _programs) p->release();
}

GLProgram* GLProgramCache::makeBuiltin(const std::string& key) {
    const char* v = nullptr;
    const char* f = nullptr;
    if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR || key == GLProgram::SHADER_NAME_LABEL_NORMAL ||
        key == GLProgram::SHADER_NAME_LABEL_OUTLINE || key == GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL ||
        key == GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW) {
        // The label names share the plain textured sources, yet each gets a program object and
        // number of its own.
        v = GLProgram::VERT_POSITION_TEXTURE_COLOR;
        f = GLProgram::FRAG_POSITION_TEXTURE_COLOR;
    } else if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP) {
        v = GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP;
        f = GLProgram::FRAG_POSITION_TEXTURE_COLOR;
    } else if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST) {
        v = GLProgram::VERT_POSITION_TEXTURE_COLOR;
        f = GLProgram::FRAG_POSITION_TEXTURE_COLOR_ALPHA_TEST;
    } else if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV) {
        v = GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP;
        f = GLProgram::FRAG_POSITION_TEXTURE_COLOR_ALPHA_TEST;
    } else if (key == GLProgram::SHADER_NAME_POSITION_COLOR || key == GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR ||
               key == GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP) {
        v = GLProgram::VERT_POSITION_COLOR;
        f = GLProgram::FRAG_POSITION_COLOR;
    } else {
        // Nothing is stored for an unknown name, so a later addGLProgram can still supply it.
        return nullptr;
    }
    auto* p = new GLProgram();
    p->initWithByteArrays(v, f);
    p->link();
    _programs[key] = p;
    return p;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;
    return makeBuiltin(key);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program || key.empty()) return;
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        // Without this return, the release below could destroy the very program about to be
        // stored.
        if (it->second == program) return;
        it->second->release();
    }
    program->retain();
    _programs[key] = program;
}

void GLProgramCache::loadDefaultGLPrograms() {
    // Names left out here, such as the outline label's, are still built at their first lookup.
    for (const char* k : {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
                          GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV,
                          GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_LABEL_NORMAL})
        getGLProgram(k);
}

void GLProgramCache::reloadDefaultGLPrograms() {
    // Resets in place: pointers held elsewhere stay valid, but each program gets a new number,
    // added ones included.
    for (auto& [k, p] : _programs) p->reset();
}

}  // namespace engine
