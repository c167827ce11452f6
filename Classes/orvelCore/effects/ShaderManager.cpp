/*
 * Looks up shader text and program states by string key, loading or building what is absent. Text
 * comes from `_sources` first and the file system second, then passes through the engine's program
 * classes to become a state. The one-name path compiles a program of its own on each build, while
 * the two-name path goes through the engine's program cache. Both paths share `_states`, where
 * each entry holds one reference that the destructor gives back.
 */
#include "orvelCore/effects/ShaderManager.h"

#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Sprite.h"

namespace {

// Returned by reference on a miss, so it has to outlive the call; a local string would dangle.
const std::string kNoSource;

}  // namespace

ShaderManager::ShaderManager() = default;

ShaderManager::~ShaderManager() {
    for (auto& [key, state] : _states) state->release();
}

// Kept text wins over a file of the same name, so a source added beforehand is used in place of
// the file's. A miss is not recorded, and the next call looks for the file again.
const std::string* ShaderManager::sourceOf(const std::string& name) {
    auto it = _sources.find(name);
    if (it != _sources.end()) return &it->second;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (name.empty() || !files->isFileExist(name)) return nullptr;
    return &(_sources[name] = files->getStringFromFile(files->fullPathForFilename(name)));
}

engine::GLProgramState* ShaderManager::getOrCreateWithGLProgram(const std::string& fragmentName, bool cache) {
    if (cache) {
        if (engine::GLProgramState* kept = getCachedGLProgramState(fragmentName)) return kept;
    }
    const std::string* source = sourceOf(fragmentName);
    if (!source) return nullptr;
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP, source->c_str());
    engine::GLProgramState* state = program ? engine::GLProgramState::create(program) : nullptr;
    if (state && cache) addShaderProgramState(fragmentName, state);
    return state;
}

engine::GLProgramState* ShaderManager::getOrCreateWithGLProgram(const std::string& vertexName,
                                                                const std::string& fragmentName, bool cache) {
    const std::string key = vertexName + fragmentName;
    if (cache) {
        if (engine::GLProgramState* kept = getCachedGLProgramState(key)) return kept;
    }
    const std::string* vertex = sourceOf(vertexName);
    // Inserting into a std::map leaves its other elements in place, so `vertex` stays valid if
    // this call adds an entry.
    const std::string* fragment = sourceOf(fragmentName);
    // Tested before the program cache: a pair whose program already exists there still gives null
    // when either source is absent.
    if (!vertex || !fragment) return nullptr;
    engine::GLProgramCache* programs = engine::GLProgramCache::getInstance();
    engine::GLProgram* program = programs->getGLProgram(key);
    if (!program) {
        program = engine::GLProgram::createWithByteArrays(vertex->c_str(), fragment->c_str());
        if (!program) return nullptr;
        programs->addGLProgram(program, key);
    }
    engine::GLProgramState* state = engine::GLProgramState::getOrCreateWithGLProgram(program);
    if (state && cache) addShaderProgramState(key, state);
    return state;
}

void ShaderManager::initGLProgram(engine::Sprite* sprite, const std::string& fragmentName) {
    if (!sprite) return;
    if (engine::GLProgramState* state = getOrCreateWithGLProgram(fragmentName, false)) sprite->setGLProgramState(state);
}

void ShaderManager::addShaderSource(const std::string& name, const std::string& source) { _sources[name] = source; }

void ShaderManager::addShaderProgramState(const std::string& key, engine::GLProgramState* state) {
    // The first state under a key stays. Returning before the retain on a duplicate keeps the
    // count at one reference per entry, matching the destructor's single release.
    if (!state || _states.count(key)) return;
    state->retain();
    _states.emplace(key, state);
}

bool ShaderManager::checkShaderSourceCached(const std::string& name) const { return _sources.count(name) != 0; }

bool ShaderManager::checkShaderGLProgramStateCached(const std::string& key) const { return _states.count(key) != 0; }

const std::string& ShaderManager::getCachedShaderSource(const std::string& name) const {
    auto it = _sources.find(name);
    return it == _sources.end() ? kNoSource : it->second;
}

engine::GLProgramState* ShaderManager::getCachedGLProgramState(const std::string& key) const {
    auto it = _states.find(key);
    return it == _states.end() ? nullptr : it->second;
}
