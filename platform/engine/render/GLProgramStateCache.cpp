/*
 * Creates a program state on first request and returns the same one afterwards, holding one
 * reference per entry until a remove method or the destructor gives it up.
 */
#include "engine/render/GLProgramStateCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

namespace engine {

namespace {
GLProgramStateCache* gInstance = nullptr;
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!gInstance) gInstance = new GLProgramStateCache();
    return gInstance;
}

void GLProgramStateCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

GLProgramStateCache::~GLProgramStateCache() { removeAllGLProgramState(); }

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    if (!program) return nullptr;
    auto it = _states.find(program);
    if (it != _states.end()) return it->second;
    auto* state = new GLProgramState();
    if (!state->init(program)) {
        state->release();
        return nullptr;
    }
    _states[program] = state;
    return state;
}

void GLProgramStateCache::removeUnusedGLProgramState() {
    for (auto it = _states.begin(); it != _states.end();) {
        // A count of 1 means that only the cache still holds the state.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _states.erase(it);
        } else {
            ++it;
        }
    }
}

void GLProgramStateCache::removeAllGLProgramState() {
    // Emptying the member first means it is not being walked if a release leads back into this
    // cache.
    auto states = std::move(_states);
    _states.clear();
    for (auto& [p, s] : states) s->release();
}

}  // namespace engine
